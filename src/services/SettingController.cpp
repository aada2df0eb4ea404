#include "services/SettingController.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "foundation/SoundManager.h"
#include "game_common/GameData.h"
#include "game_common/SoundIds.h"
#include "game_common/Vibration.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Debug.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/BuildSettings.h"
#include "services/CommonTextWindow.h"
#include "services/WindowFade.h"
#include "services/WindowTemplate.h"

namespace App::Settings {

using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;

void SettingController::Describe(TypeBuilder<SettingController>& t) {
  t.Field("_canvasGroup", &SettingController::_canvasGroup)
      .Field("_vibrationSwitch", &SettingController::_vibrationSwitch)
      .Field("_soundSwitch", &SettingController::_soundSwitch)
      .Field("_notice", &SettingController::_notice)
      .Method("OnClickOutside", &SettingController::OnClickOutside)
      .Method("OnSoundSettingChanged", &SettingController::OnSoundSettingChanged)
      .Method("OnVibrationSettingChanged", &SettingController::OnVibrationSettingChanged)
      .Method("OpenContactUrl", &SettingController::OpenContactUrl)
      .Method("OpenPrivacyPolicyUrl", &SettingController::OpenPrivacyPolicyUrl)
      .Method("OpenAgreementUrl", &SettingController::OpenAgreementUrl);
}

SettingController* SettingController::Create(std::function<void()> onClose, Transform* parent) {
  auto* screen = App::Libs::WindowTemplate::Make<SettingController>(TemplatePath, parent, "settings screen");
  // On failure onClose is dropped without being called, so the caller must test for null.
  if (!screen) return nullptr;
  // An empty function is not added, since calling one throws.
  if (onClose) screen->_onCloseEvent.Add(std::move(onClose));
  return screen;
}

// The switches show the stored states without acting on them.
void SettingController::Start() {
  App::Libs::WindowFade::Hide(_canvasGroup);
  // Set without notifying, as the change handlers would play a click and save the game data just
  // because the screen opened.
  if (_soundSwitch) _soundSwitch->SetValueWithoutNotify(SoundManager::Instance().MasterVolume().Mute() ? 0.0f : 1.0f);
  if (_vibrationSwitch) _vibrationSwitch->SetValueWithoutNotify(App::Libs::Vibration::IsEnabled() ? 1.0f : 0.0f);
  App::Libs::WindowFade::FadeIn(this, _canvasGroup, FadeSeconds);
}

// Taps while the screen fades in or out are dropped here: the canvas group does not stop the
// backdrop's, and a close begun during the fade-in would be made interactive again by its end.
void SettingController::OnClickOutside(PointerEventData) {
  // A click while the group is not interactive is ignored, so it cannot start another fade-out.
  if (!App::Libs::WindowFade::IsInteractive(_canvasGroup)) return;
  SoundManager::Instance().Play(SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
  App::Libs::WindowFade::FadeOutAndDestroy(this, _canvasGroup, FadeSeconds, _onCloseEvent);
}

// The click is heard only when the sound has just come on.
void SettingController::OnSoundSettingChanged(float value) {
  // Only a full 1 counts as on. The mute is set before Play, so the click already follows the new
  // state.
  SoundManager::Instance().Mute(value < 1.0f);
  SoundManager::Instance().Play(SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
}

void SettingController::OnVibrationSettingChanged(float value) {
  App::Libs::Vibration::Enable(value > 0.0f);
  App::Libs::GameData::Save();
}

namespace {

// A file:// address of an absolute path, every byte but the plain ones percent-encoded.
std::string FileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (const char c : path.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      url += escaped;
    }
  }
  return url;
}

}  // namespace

// The open is watched until the browser has started or given up: a failure shows on the screen.
void SettingController::OpenContactUrl(QuillButton*) {
  _failedOpensBefore = UrlOpener::FailedOpens();
  _watchingOpen = OpenContactPage(App::Libs::BuildSettings::Instance().ContactUrl);
  if (!_watchingOpen) ShowNotice();
}

void SettingController::Update() {
  if (!_watchingOpen || UrlOpener::FailedOpens() == _failedOpensBefore) return;
  _watchingOpen = false;
  ShowNotice();
}

void SettingController::ShowNotice() {
  Text* notice = _notice.get();
  if (!notice) return;
  notice->SetText(NoBrowserNotice);
  // The label sits on a box of its own; the two show together.
  Transform* box = notice->transform().parent();
  (box ? box->gameObject() : notice->gameObject()).SetActive(true);
}

bool SettingController::OpenContactPage(const std::string& address) {
  if (address.empty()) {
    Debug::LogError("The contact page has no address: set an https address or a page of the assets as "
                    "\"contactUrl\" in Settings/build.json");
    return false;
  }
  if (!App::Libs::BuildSettings::IsShippedPage(address)) return UrlOpener::OpenUrl(address);
  // A page shipped with the game opens from the installed assets: the one local page allowed.
  const std::filesystem::path page = std::filesystem::absolute(Resources::root()) / address;
  if (!std::filesystem::is_regular_file(page)) {
    Debug::LogError("The contact page " + address + " is not among the assets (" + page.string() + ")");
    return false;
  }
  const std::string url = FileUrl(page.lexically_normal());
  UrlOpener::SetLocalPage(url);
  return UrlOpener::OpenUrl(url);
}

// Over this screen, which stays open underneath.
void SettingController::OpenPrivacyPolicyUrl(QuillButton*) {
  // Given this screen's parent, the text window becomes a sibling, so this screen's canvas group
  // does not fade it and destroying this screen does not take it along.
  App::Scripts::Libs::CommonTextWindow::Create("Privacy Policy", "Text/privacy_policy", transform().parent());
}

void SettingController::OpenAgreementUrl(QuillButton*) {
  App::Scripts::Libs::CommonTextWindow::Create("Agreement", AgreementTextAsset, transform().parent());
}

}  // namespace App::Settings
