/*
 * Turns the base button's raw clicks into filtered ones and times long presses. Start subscribes
 * OnButtonEvent to the filtered stream and adds the pointer handlers; a pointer down starts the
 * timing, Update raises the long press, and the click that follows finds _pressed set. The two
 * flags carry this between calls: _onClicked means the pointer is being held, _pressed that the
 * current hold has already raised its long press.
 */
#include "ui_toolkit/QuillButton.h"

#include "foundation/SoundManager.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Quillbox::UserInterfaces {

const std::map<QuillButton::Sensitivity, float> QuillButton::ThrottleSeconds{
    {Sensitivity::Sensitive, 0.25f}, {Sensitivity::Normal, 0.5f}, {Sensitivity::Dull, 0.8f}, {Sensitivity::Once, 1000.0f}};

void QuillButton::Describe(TypeBuilder<QuillButton>& t) {
  // Our filtered click takes the data name "_onClick" over the raw one of the base button.
  t.Inherit<Button>()
      .Field("_onClick", &QuillButton::_onClick)
      .Field("_clickSensitivity", &QuillButton::_clickSensitivity)
      .Field("_onPressed", &QuillButton::_onPressed)
      .Field("_pressSpan", &QuillButton::_pressSpan)
      .Field("PreventOnClickAfterPress", &QuillButton::PreventOnClickAfterPress)
      .Field("ClickSound", &QuillButton::ClickSound)
      .Field("PressSound", &QuillButton::PressSound);
}

void QuillButton::Start() {
  CreateOnClickObserver();
  SetupPressDetection();
}

void QuillButton::SetClickSensitivity(Sensitivity sensitivity) {
  _clickSensitivity = sensitivity;
  CreateOnClickObserver();
}

void QuillButton::SetPressSpan(PressTime span) {
  if (span == PressTime::Short || span == PressTime::Normal || span == PressTime::Long) _pressSpan = span;
}

::Text* QuillButton::Text() {
  if (!_text) _text = GetComponentInChildren<::Text>();
  return _text.get();
}

// Nothing is attached until someone subscribes; each subscription adds its own listener and
// removes it again when disposed. The Ref is tested both times because the button may be gone by
// then.
Observable<Unit> QuillButton::RawClicks() {
  const Ref<QuillButton> self(this);
  return Observable<Unit>([self](Observable<Unit>::Observer observer) {
    if (!self) return Subscription();
    const auto handle = self->clicked().AddListener([observer] { observer(Unit{}); });
    return Subscription([self, handle] {
      if (self) self->clicked().RemoveListener(handle);
    });
  });
}

void QuillButton::CreateOnClickObserver() {
  // The old subscription has to go first, or one click would reach OnButtonEvent through both
  // filters.
  _onClickObserver.Dispose();
  const Observable<Unit> clicks = RawClicks();
  // With Normal, clicks at 0, 0.3 and 0.6 s let the first and third through, as the second falls
  // inside the 0.5 s window.
  const Observable<Unit> filtered = _clickSensitivity == Sensitivity::Once
                                        ? clicks.First()
                                        : clicks.ThrottleFirst(ThrottleSeconds.at(_clickSensitivity));
  _onClickObserver = filtered.Subscribe([this](const Unit& unit) { OnButtonEvent(unit); }).AddTo(*this);
}

void QuillButton::SetupPressDetection() {
  _pressed = false;
  _onClicked = false;
  // This also makes a second call harmless: it finds the trigger added by the first and does not
  // add the handlers twice.
  if (GetComponent<EventTrigger>()) return;
  EventTrigger& trigger = *gameObject().AddComponent<EventTrigger>();
  AddTrigger(trigger, EventTriggerType::PointerDown, [this](const PointerEventData& d) { PointerDownEventHandler(d); });
  AddTrigger(trigger, EventTriggerType::PointerUp, [this](const PointerEventData& d) { PointerUpEventHandler(d); });
  AddTrigger(trigger, EventTriggerType::PointerExit, [this](const PointerEventData& d) { PointerExitEventHandler(d); });
}

void QuillButton::AddTrigger(EventTrigger& trigger, EventTriggerType eventId,
                             std::function<void(PointerEventData)> handler) {
  trigger.Add(eventId, std::move(handler));
}

void QuillButton::PointerDownEventHandler(const PointerEventData&) {
  // A long press that ended off the button got no click to clear the flag, so it is cleared here,
  // or the next ordinary click could be swallowed.
  _pressed = false;
  _onClicked = true;
  _pressTime = Time::time();
}

// Only the timing stops; _pressed stays set for OnButtonEvent to read.
void QuillButton::PointerUpEventHandler(const PointerEventData&) { _onClicked = false; }

void QuillButton::PointerExitEventHandler(const PointerEventData&) { _onClicked = false; }

void QuillButton::Update() {
  if (!_onClicked || _pressed) return;
  // The enum's number is in milliseconds: Normal gives 2000 / 1000 = 2 s, so a hold begun at 10.0
  // fires on the first frame at or after 12.0.
  if (Time::time() - _pressTime < static_cast<float>(_pressSpan) / 1000.0f) return;
  // Set before the event, so listeners see IsPressed as true and the hold fires only once.
  _pressed = true;
  PlaySound(PressSound);
  _onPressed.Invoke(this);
}

void QuillButton::OnButtonEvent(const Unit&) {
  if (_pressed) {
    _pressed = false;
    _onClicked = false;
    if (PreventOnClickAfterPress) return;
  }
  PlaySound(ClickSound);
  _onClick.Invoke(this);
}

void QuillButton::PlaySound(const std::string& id) {
  if (!id.empty()) Quillbase::Sounds::SoundManager::Instance().Play(Quillbase::Sounds::SoundKind::Se, id, 0);
}

}  // namespace Quillbox::UserInterfaces
