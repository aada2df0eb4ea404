/*
 * Asks the player to accept the privacy policy and the terms of service, and keeps the answers in
 * GameData. Create builds the window hidden with the stored answers loaded, and Show fades it in.
 * The check boxes feed two local flags, which together decide whether OK can be pressed. OK stores
 * both flags, saves, and passes the caller's action on to the closing fade.
 */
#include "services/AgreementWindow.h"

#include "foundation/SoundManager.h"
#include "game_common/GameData.h"
#include "game_common/SoundIds.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "services/CommonTextWindow.h"
#include "services/TermsOfServiceInfo.h"
#include "services/WindowFade.h"
#include "services/WindowTemplate.h"
#include "ui_toolkit/QuillButton.h"

namespace App::Agreements {

using App::Libs::GameData;

namespace {

void PlayClick() {
  Quillbase::Sounds::SoundManager::Instance().Play(Quillbase::Sounds::SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
}

}  // namespace

void AgreementWindow::Describe(TypeBuilder<AgreementWindow>& t) {
  // Layouts reach the handlers through these strings, so a renamed method has to keep its string
  // or the wiring in data is lost.
  t.Field("_canvasGroup", &AgreementWindow::_canvasGroup)
      .Field("_checkPrivacyPolicy", &AgreementWindow::_checkPrivacyPolicy)
      .Field("_checkTermsOfService", &AgreementWindow::_checkTermsOfService)
      .Field("_okButton", &AgreementWindow::_okButton)
      .Method("ShowTermsOfService", &AgreementWindow::ShowTermsOfService)
      .Method("ShowPrivacyPolicy", &AgreementWindow::ShowPrivacyPolicy)
      .Method("OnCheckTermOfService", &AgreementWindow::OnCheckTermOfService)
      .Method("OnCheckPrivacyPolicy", &AgreementWindow::OnCheckPrivacyPolicy)
      .Method("OnClickOkButton", &AgreementWindow::OnClickOkButton);
}

// Returns null if the template yields no window, and `onClick` is then dropped. On success the
// caller still has to call Show.
AgreementWindow* AgreementWindow::Create(Transform* parent, std::function<void()> onClick) {
  auto* window = App::Libs::WindowTemplate::Make<AgreementWindow>(TemplatePath, parent, "consent window");
  if (!window) return nullptr;
  window->Initialize(std::move(onClick));
  return window;
}

// Reads the stored answers, not the boxes. With both boxes checked but OK not yet pressed, newly
// accepted terms do not count.
bool AgreementWindow::IsUserConfirmAll() {
  return GameData::IsConfirmedPrivacyPolicy() && GameData::IsConfirmedTermsOfService();
}

void AgreementWindow::Initialize(std::function<void()> action) {
  // An empty function is left out, since calling one would throw.
  if (action) _onClickOk.Add(std::move(action));
  _agreePrivacyPolicy = GameData::IsConfirmedPrivacyPolicy();
  _agreeTermsOfService = GameData::IsConfirmedTermsOfService();
  UpdateOkButton();
  App::Libs::WindowFade::Hide(_canvasGroup);
  // Set silently because this is loading and not a tap: no click sound and no save should follow.
  if (_checkPrivacyPolicy) _checkPrivacyPolicy->SetIsOnWithoutNotify(_agreePrivacyPolicy);
  if (_checkTermsOfService) _checkTermsOfService->SetIsOnWithoutNotify(_agreeTermsOfService);
}

void AgreementWindow::Show() { App::Libs::WindowFade::FadeIn(this, _canvasGroup, FadeSeconds); }

void AgreementWindow::ShowTermsOfService(QuillButton*) { OpenDocument("Agreement", App::Settings::TermsOfServiceInfo::TextAsset); }

void AgreementWindow::ShowPrivacyPolicy(QuillButton*) { OpenDocument("Privacy Policy", "Text/privacy_policy"); }

// Over this window, which stays as it is underneath.
void AgreementWindow::OpenDocument(const char* title, const char* asset) {
  // Created as a sibling, not a child, so this window's canvas group does not govern it.
  App::Scripts::Libs::CommonTextWindow::Create(title, asset, transform().parent());
}

void AgreementWindow::OnCheckPrivacyPolicy(bool isChecked) {
  // A report that changes nothing ends here, without a sound or a save.
  if (isChecked == _agreePrivacyPolicy) return;
  PlayClick();
  GameData::SetIsConfirmedPrivacyPolicy(isChecked);
  // Saved at once, so this answer lasts even if the window is never confirmed. Unchecking the box
  // withdraws a stored consent in the same way.
  GameData::Save();
  _agreePrivacyPolicy = isChecked;
  UpdateOkButton();
}

// Stored only with OK.
void AgreementWindow::OnCheckTermOfService(bool isChecked) {
  if (isChecked == _agreeTermsOfService) return;
  PlayClick();
  _agreeTermsOfService = isChecked;
  UpdateOkButton();
}

// The OK button takes taps only while both boxes are checked and the window is fully in: a
// canvas group that is not interactive blocks the buttons under it.
void AgreementWindow::OnClickOkButton(QuillButton*) {
  GameData::SetIsConfirmedPrivacyPolicy(_agreePrivacyPolicy);
  GameData::SetIsConfirmedTermsOfService(_agreeTermsOfService);
  GameData::Save();
  // The answers are saved before the listeners are handed over, so whatever they start already
  // finds IsUserConfirmAll true.
  App::Libs::WindowFade::FadeOutAndDestroy(this, _canvasGroup, FadeSeconds, _onClickOk);
}

// Called after each change of either flag, so unchecking one box disables OK again.
void AgreementWindow::UpdateOkButton() {
  if (_okButton) _okButton->SetInteractable(_agreePrivacyPolicy && _agreeTermsOfService);
}

}  // namespace App::Agreements
