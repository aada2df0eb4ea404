#pragma once
// A hint that names the controls of the device played with last: its text shows `_pointer`,
// `_keyboard` or `_pad` (rich text allowed), switching the frame another device is used.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/Controls.h"

class Text;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class DevicePrompt final : public Behaviour {
 public:
  const std::string& TextFor(InputDevice device) const;

  void OnEnable() override;
  void Update() override;
  static void Describe(TypeBuilder<DevicePrompt>& t);

 private:
  void Show(InputDevice device);

  Ref<Text> _text;  // this object's text unless set
  std::string _pointer;
  std::string _keyboard;
  std::string _pad;
  InputDevice _shown = InputDevice::Pointer;
};

}  // namespace Quillbox::UserInterfaces
