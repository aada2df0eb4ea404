#pragma once
// The game's push button: clicks are filtered so one tap cannot act twice, and holding the pointer
// down long enough raises a long press of its own. Listeners of both events receive the button;
// each event may play a sound effect.
#include <any>
#include <map>
#include <string>

#include "platform/assets/EnumNames.h"
#include "platform/assets/WiredEvent.h"
#include "platform/core/Ref.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

class Text;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class QuillButton : public Button {
 public:
  enum class Sensitivity { Sensitive = 0, Normal = 1, Dull = 2, Once = 3 };
  // How long the pointer stays down for a long press, in milliseconds.
  enum class PressTime { Short = 1000, Normal = 2000, Long = 3000 };
  using Event = WiredEvent<QuillButton*>;

  // Once's entry is never read: Once lets the first click through and no later one.
  static const std::map<Sensitivity, float> ThrottleSeconds;

  Event& OnClick() { return _onClick; }
  Event& OnPressed() { return _onPressed; }
  Sensitivity ClickSensitivity() const { return _clickSensitivity; }
  // Rebuilds the click filter at once, so even Once lets one more click through.
  void SetClickSensitivity(Sensitivity sensitivity);
  PressTime PressSpan() const { return _pressSpan; }
  // Takes only Short, Normal or Long; any other number is ignored.
  void SetPressSpan(PressTime span);
  // The first caption on the button or its children, cached once found.
  ::Text* Text();
  bool IsPressed() const { return _pressed; }

  void CreateOnClickObserver();
  // Adds the pointer handlers, unless the object already has an event trigger of its own.
  void SetupPressDetection();
  static void AddTrigger(EventTrigger& trigger, EventTriggerType eventId,
                         std::function<void(PointerEventData)> handler);
  void PointerDownEventHandler(const PointerEventData& data);
  void PointerUpEventHandler(const PointerEventData& data);
  void PointerExitEventHandler(const PointerEventData& data);
  void OnButtonEvent(const Unit& unit);

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<QuillButton>& t);

  // The click that ends a long press is swallowed.
  bool PreventOnClickAfterPress = false;
  // Sound identifiers of a click and of a long press; empty is silent.
  std::string ClickSound;
  std::string PressSound;
  // The owner's slot; the button never reads it.
  std::any Data;

 private:
  // The base button's raw clicks as a stream.
  Observable<Unit> RawClicks();
  static void PlaySound(const std::string& id);

  Event _onClick;
  Sensitivity _clickSensitivity = Sensitivity::Normal;
  Event _onPressed;
  PressTime _pressSpan = PressTime::Normal;
  Ref<::Text> _text;
  bool _pressed = false;
  bool _onClicked = false;
  float _pressTime = 0.0f;
  Subscription _onClickObserver;
};

}  // namespace Quillbox::UserInterfaces

NOZZLE_ENUM_NAMES(Quillbox::UserInterfaces::QuillButton::Sensitivity,
                  {Quillbox::UserInterfaces::QuillButton::Sensitivity::Sensitive, "Sensitive"},
                  {Quillbox::UserInterfaces::QuillButton::Sensitivity::Normal, "Normal"},
                  {Quillbox::UserInterfaces::QuillButton::Sensitivity::Dull, "Dull"},
                  {Quillbox::UserInterfaces::QuillButton::Sensitivity::Once, "Once"});
NOZZLE_ENUM_NAMES(Quillbox::UserInterfaces::QuillButton::PressTime,
                  {Quillbox::UserInterfaces::QuillButton::PressTime::Short, "Short"},
                  {Quillbox::UserInterfaces::QuillButton::PressTime::Normal, "Normal"},
                  {Quillbox::UserInterfaces::QuillButton::PressTime::Long, "Long"});
