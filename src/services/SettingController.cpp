#include "services/SettingController.h"

#include "foundation/SoundManager.h"
#include "game_flow/GameData.h"
#include "game_flow/SoundIds.h"
#include "game_flow/Vibration.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "services/BuildSettings.h"
#include "services/CommonTextWindow.h"
#include "services/WindowFade.h"

namespace App::Settings {

using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;

void SettingController::Describe(TypeBuilder<SettingController>& t) {
  t.Field("_canvasGroup", &SettingController::_canvasGroup)
      .Field("_vibrationSwitch", &SettingController::_vibrationSwitch)
      .Field("_soundSwitch", &SettingController::_soundSwitch)
      .Method("OnClickOutside", &SettingController::OnClickOutside)
      .Method("OnSoundSettingChanged", &SettingController::OnSoundSettingChanged)
      .Method("OnVibrationSettingChanged", &SettingController::OnVibrationSettingChanged)
      .Method("OpenContactUrl", &SettingController::OpenContactUrl)
      .Method("OpenPrivacyPolicyUrl", &SettingController::OpenPrivacyPolicyUrl)
      .Method("OpenAgreementUrl", &SettingController::OpenAgreementUrl);
}

SettingController* SettingController::Create(std::function<void()> onClose, Transform* parent) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(TemplatePath);
  GameObject* object = prefab ? Instantiate(*prefab, parent, false) : nullptr;
  SettingController* screen = object ? object->GetComponent<SettingController>() : nullptr;
  if (!screen) {
    Debug::LogError(std::string("The settings screen cannot be made from the template '") + TemplatePath + "'");
    if (object) Destroy(object);
    return nullptr;
  }
  if (onClose) screen->_onCloseEvent.Add(std::move(onClose));
  return screen;
}

// The switches show the stored states without acting on them.
void SettingController::Start() {
  App::Libs::WindowFade::Hide(_canvasGroup);
  if (_soundSwitch) _soundSwitch->SetValueWithoutNotify(SoundManager::Instance().MasterVolume().Mute() ? 0.0f : 1.0f);
  if (_vibrationSwitch) _vibrationSwitch->SetValueWithoutNotify(App::Libs::Vibration::IsEnabled() ? 1.0f : 0.0f);
  App::Libs::WindowFade::FadeIn(this, _canvasGroup, FadeSeconds);
}

void SettingController::OnClickOutside(PointerEventData) {
  if (!App::Libs::WindowFade::IsInteractive(_canvasGroup)) return;
  SoundManager::Instance().Play(SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
  const Ref<SettingController> self(this);
  App::Libs::WindowFade::FadeOut(this, _canvasGroup, FadeSeconds, [self] {
    if (!self) return;
    self->_onCloseEvent.Invoke();
    Destroy(&self->gameObject());
  });
}

// The click is heard only when the sound has just come on.
void SettingController::OnSoundSettingChanged(float value) {
  SoundManager::Instance().Mute(value < 1.0f);
  SoundManager::Instance().Play(SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
}

void SettingController::OnVibrationSettingChanged(float value) {
  App::Libs::Vibration::Enable(value > 0.0f);
  App::Libs::GameData::Save();
}

void SettingController::OpenContactUrl(QuillButton*) { OpenContactPage(App::Libs::BuildSettings::Instance().ContactUrl); }

bool SettingController::OpenContactPage(const std::string& url) {
  if (url.empty()) {
    Debug::LogError("The contact page has no address: set an https address as \"contactUrl\" in Settings/build.json");
    return false;
  }
  return UrlOpener::OpenUrl(url);
}

// Over this screen, which stays open underneath.
void SettingController::OpenPrivacyPolicyUrl(QuillButton*) {
  App::Scripts::Libs::CommonTextWindow::Create("Privacy Policy", "Text/privacy_policy", transform().parent());
}

void SettingController::OpenAgreementUrl(QuillButton*) {
  App::Scripts::Libs::CommonTextWindow::Create("Agreement", AgreementTextAsset, transform().parent());
}

}  // namespace App::Settings
