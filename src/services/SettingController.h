#pragma once
// The settings screen the HUD's gear opens: a panel over the stage with the sound and vibration
// switches (sliders used as two-position switches that a tap anywhere flips: sound is on only at
// 1, vibration off only at 0), the contact page (an https address, or the help page shipped with
// the game; a notice says so when no browser could be started) and the two documents. The switches act and are stored at once. A tap
// outside the panel closes the screen: it fades out over 0.2 s, raises its close event once and
// is destroyed. Made from its template each time it opens.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

class CanvasGroup;
class Slider;
class Text;
class Transform;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {
class QuillButton;
}

namespace App::Settings {

class SettingController final : public Behaviour {
 public:
  using QuillButton = Quillbox::UserInterfaces::QuillButton;
  static constexpr const char* TemplatePath = "Prefabs/UI/SettingScreen";
  static constexpr const char* AgreementTextAsset = "Text/agreement_appstore";
  static constexpr float FadeSeconds = 0.2f;

  // Null, after logging the template's path, when the template cannot be made.
  static SettingController* Create(std::function<void()> onClose, Transform* parent);
  static constexpr const char* NoBrowserNotice = "No web browser could be started to open the contact page.";

  // Opens an https address, or a page of the assets (as its file:// address), in the browser;
  // anything else is refused with a logged message. False when refused or no browser started.
  static bool OpenContactPage(const std::string& address);

  void OnClickOutside(PointerEventData data);
  void OnSoundSettingChanged(float value);
  void OnVibrationSettingChanged(float value);
  void OpenContactUrl(QuillButton* button);
  void OpenPrivacyPolicyUrl(QuillButton* button);
  void OpenAgreementUrl(QuillButton* button);

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<SettingController>& t);

 private:
  Event<> _onCloseEvent;
  Ref<CanvasGroup> _canvasGroup;
  Ref<Slider> _vibrationSwitch;
  Ref<Slider> _soundSwitch;
  Ref<Text> _notice;  // the label of a box hidden until an open of the contact page fails
  bool _watchingOpen = false;
  int _failedOpensBefore = 0;

  void ShowNotice();
};

}  // namespace App::Settings
