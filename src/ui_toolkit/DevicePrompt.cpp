/*
 * Keeps a text in step with the input device in use by comparing the current device with the one
 * last shown.
 */
#include "ui_toolkit/DevicePrompt.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace Quillbox::UserInterfaces {

void DevicePrompt::Describe(TypeBuilder<DevicePrompt>& t) {
  t.Field("_text", &DevicePrompt::_text)
      .Field("_pointer", &DevicePrompt::_pointer)
      .Field("_keyboard", &DevicePrompt::_keyboard)
      .Field("_pad", &DevicePrompt::_pad);
}

const std::string& DevicePrompt::TextFor(InputDevice device) const {
  switch (device) {
    case InputDevice::Keyboard: return _keyboard;
    case InputDevice::Pad: return _pad;
    default: return _pointer;
  }
}

void DevicePrompt::OnEnable() {
  // Shows unconditionally, because `_shown` starts as Pointer and Update alone would never write
  // the pointer text.
  Show(Input::controls().device);
}

void DevicePrompt::Update() {
  if (Input::controls().device != _shown) Show(Input::controls().device);
}

void DevicePrompt::Show(InputDevice device) {
  Text* text = _text ? _text.get() : GetComponent<Text>();
  // Leaves `_shown` untouched, so Update tries again while the device differs from it.
  if (!text) return;
  text->SetText(TextFor(device));
  _shown = device;
}

}  // namespace Quillbox::UserInterfaces
