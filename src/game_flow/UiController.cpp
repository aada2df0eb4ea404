/*
 * Connects the HUD's parts to the game: the game shows screens and leaves callbacks here, and the
 * wired buttons call the handlers that run them. A callback is taken out as it is called, so a
 * second click on the same screen does nothing. The coin counter instead polls GlobalVar::NumCoins
 * each frame and counts towards it. Parts that are not set are skipped, so a HUD may lack some of
 * them.
 */
#include "game_flow/UiController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "game_common/GlobalVar.h"
#include "game_common/PlayerOptions.h"
#include "game_flow/PopupWindow.h"
#include "game_flow/StageInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SettingController.h"
#include "ui_toolkit/QuillButton.h"

namespace App::GameScene::Controllers {

using Libs::GlobalVar;

namespace {

// 1234567 -> "1,234,567": a large count read at a glance.
std::string GroupThousands(int value) {
  // Widened to 64 bits before negating, because the lowest int has no positive counterpart in 32
  // bits.
  const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 at i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// Takes a one-shot callback out before calling it, so the call may store a new one.
template <class F, class... Args>
void CallOnce(F& callback, Args... args) {
  F taken = std::exchange(callback, nullptr);
  if (taken) taken(args...);
}

}  // namespace

// These strings tie data to members and handlers, so each has to match the data's spelling
// exactly, "_fullScreenButotn" included.
void UiController::Describe(TypeBuilder<UiController>& t) {
  t.Field("_root", &UiController::_root)
      .Field("_clearScreen", &UiController::_clearScreen)
      .Field("_gameOverScreen", &UiController::_gameOverScreen)
      .Field("_coinsValue", &UiController::_coinsValue)
      .Field("_hand", &UiController::_hand)
      .Field("_startPrompt", &UiController::_startPrompt)
      .Field("_effectPerfect", &UiController::_effectPerfect)
      .Field("_effectGreat", &UiController::_effectGreat)
      .Field("_settingButton", &UiController::_settingButton)
      .Field("_popupWindow", &UiController::_popupWindow)
      .Field("_expansionMessage", &UiController::_expansionMessage)
      .Field("_stageInfo", &UiController::_stageInfo)
      .Field("_fullScreenButotn", &UiController::_fullScreenButotn)
      .Field("_pausePanel", &UiController::_pausePanel)
      .Method(NextButtonHandler, &UiController::OnClickNextButton)
      .Method(ContinueButtonHandler, &UiController::OnClickRetry)
      .Method("OnClickQuit", &UiController::OnClickQuit)
      .Method("OnTouchScreen", &UiController::OnTouchScreen);
}

void UiController::Start() {
  if (_settingButton) _settingButton->OnClick().AddListener([this](QuillButton* button) { ShowSetting(button); });
  // The screens may be authored visible and are hidden here, so a screen shown before Start would
  // be hidden again.
  SetActive(_clearScreen, false);
  SetActive(_gameOverScreen, false);
  SetActive(_expansionMessage.get(), false);
  SetActive(_fullScreenButotn.get(), false);
  SetActive(_pausePanel, false);
}

// Without a root the screen is laid over the whole HUD.
void UiController::ShowSetting(QuillButton*) {
  Transform* parent = _root ? _root.get() : &transform();
  // The setting screen may close after this HUD is gone, so the callback holds a Ref and tests it
  // instead of capturing `this`.
  const Ref<UiController> self(this);
  App::Settings::SettingController::Create(
      [self] {
        if (self) self->OnCloseSetting();
      },
      parent);
}

void UiController::OnCloseSetting() {}

void UiController::ShowPausePanel(bool show) { SetActive(_pausePanel, show); }

// As a click on the setting button would: its throttle and sound apply.
void UiController::OpenSettingsWhereAllowed() {
  // Respects EnableSettingButton: while the button is hidden, disabled or not interactable, the
  // request is dropped.
  if (!_settingButton || !_settingButton->isActiveAndEnabled() || !_settingButton->IsInteractable()) return;
  _settingButton->OnPointerClick(PointerEventData{});
}

void UiController::ShowClearScreen(bool perfect, std::function<void()> callback) {
  SetActive(perfect ? _effectPerfect : _effectGreat, true);
  SetActive(_clearScreen, true);
  _onNextButtonCallback = std::move(callback);
}

void UiController::ShowGameOverScreen(std::function<void(bool)> callback) {
  SetActive(_gameOverScreen, true);
  _onRetryQuitCallback = std::move(callback);
}

// Finds a button by the handler it is wired to, not by its name or place. Hidden or disabled
// buttons are passed over, so a button on a screen that is not showing is not returned; null means
// that none matches.
UiController::QuillButton* UiController::ShownButtonWiredTo(const char* handler) {
  for (QuillButton* button : GetComponentsInChildren<QuillButton>()) {
    if (!button->isActiveAndEnabled()) continue;
    for (const QuillButton::Event::WiredListener& listener : button->OnClick().wired()) {
      if (listener.target.get() == this && listener.method == handler) return button;
    }
  }
  return nullptr;
}

void UiController::OnClickNextButton(QuillButton*) { CallOnce(_onNextButtonCallback); }

// Retry and quit share one callback, told apart by its argument, so whichever is clicked first
// uses it up and the other then does nothing.
void UiController::OnClickRetry(QuillButton*) { CallOnce(_onRetryQuitCallback, true); }

void UiController::OnClickQuit(QuillButton*) { CallOnce(_onRetryQuitCallback, false); }

void UiController::WaitScreenTouched(std::function<void()> onTouchCallback) {
  // A second wait replaces the first callback, which is then never called. The full-screen button
  // is active only while a touch is awaited, so it does not cover the HUD otherwise.
  _onTouchScreenCallback = std::move(onTouchCallback);
  SetActive(_fullScreenButotn.get(), true);
}

void UiController::OnTouchScreen(QuillButton*) {
  CallOnce(_onTouchScreenCallback);
  SetActive(_fullScreenButotn.get(), false);
}

void UiController::ShowTutorial(int position, TutorialHandIcon::Anim anim) {
  if (!_hand) return;
  // Position 1 is the centre: 0 gives x = 700, 1 gives 0 and 2 gives -700.
  _hand->SetPosition(static_cast<float>(position - 1) * -700.0f);
  _hand->Show(anim);
  SetActive(_startPrompt, true);
}

void UiController::HideTutorial() {
  if (_hand) _hand->Hide();
  SetActive(_startPrompt, false);
}

// Goes by the hand alone: the start prompt is not consulted, and a HUD without a hand reports
// false.
bool UiController::IsTutorialActive() const { return _hand && _hand->isActiveAndEnabled(); }

std::optional<glm::vec2> UiController::CoinCounterPoint() const {
  if (!_coinsValue) return std::nullopt;
  const RectTransform* rect = _coinsValue->gameObject().GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the rectangle.
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// Sets the count and the text together, so when `coins` equals the run's total, Update finds no
// gap and the number does not count up.
void UiController::SetCoins(int coins) {
  _currentCoins = coins;
  ShowCoins(coins);
}

void UiController::ShowCoins(int coins) {
  if (_coinsValue) _coinsValue->SetText(GroupThousands(coins));
}

// Half the remaining gap per frame, at least 10, never past the total; a lower total at once.
void UiController::Update() {
  if (GlobalVar::NumCoins == _currentCoins) return;
  // From 0 to a total of 100 the counter shows 50, 75, 87, 97 and 100. From 80 down to 50, half is
  // -15, the step becomes 10, and the min brings 90 straight to 50.
  const int half = static_cast<int>(std::floor((GlobalVar::NumCoins - _currentCoins) / 2.0));
  _currentCoins = std::min(_currentCoins + std::max(10, half), GlobalVar::NumCoins);
  ShowCoins(_currentCoins);
}

void UiController::ShowPopupMessage(int size, const std::string& message, float duration) {
  if (_popupWindow) _popupWindow->Show(size, message, duration);
}

void UiController::ShowExpansionMessage() {
  // A stored sequence means the message is still showing, so further calls are ignored until
  // OnComplete clears it. Both ways of showing have to clear it, or the message would never appear
  // again.
  if (_expansionMessageSequence || !_expansionMessage) return;
  if (App::Libs::PlayerOptions::ReducedMotion()) {
    ShowExpansionMessageStill();
    return;
  }
  // Scaled to zero before activation, so the message does not flash at its old size before
  // growing.
  _expansionMessage->transform().SetLocalScale(glm::vec3(0.0f));
  _expansionMessage->gameObject().SetActive(true);
  std::shared_ptr<Tween> shrink = ScaleTransform(0.0f, 0.15f);
  shrink->SetEase(Ease::OutCubic);
  _expansionMessageSequence = Sequence::Create(this);
  _expansionMessageSequence->Append(ScaleTransform(1.0f, 0.3f)).AppendInterval(1.0f).Append(shrink);
  _expansionMessageSequence->OnComplete([this] { _expansionMessageSequence = nullptr; });
}

// Reduced motion: shown whole for as long as the animated one is, then gone, with no pop.
void UiController::ShowExpansionMessageStill() {
  _expansionMessage->transform().SetLocalScale(glm::vec3(1.0f));
  _expansionMessage->gameObject().SetActive(true);
  const Ref<RectTransform> message = _expansionMessage;
  _expansionMessageSequence = Sequence::Create(this);
  // Matches the animated showing: 0.3 growing + 1.0 held + 0.15 shrinking = 1.45 seconds. Change
  // these together.
  _expansionMessageSequence->AppendInterval(1.45f);
  _expansionMessageSequence->OnComplete([this, message] {
    // Ends at the same scale as the animated showing: the object stays active but has no visible
    // size.
    if (message) message->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    _expansionMessageSequence = nullptr;
  });
}

// Builds a tween of the message's x and y scale from its current x scale, leaving z at 1. The
// callbacks hold a Ref and test it on each use, since the message may be destroyed while the tween
// runs; the getter then reports 0.
std::shared_ptr<Tween> UiController::ScaleTransform(float target, float duration) {
  const Ref<RectTransform> message = _expansionMessage;
  return Tween::To(
      this, [message] { return message ? message->transform().localScale().x : 0.0f; },
      [message](float s) {
        if (message) message->transform().SetLocalScale({s, s, 1.0f});
      },
      target, duration);
}

// Also decides whether OpenSettingsWhereAllowed does anything, as that checks the same flag.
void UiController::EnableSettingButton(bool enable) {
  if (_settingButton) _settingButton->SetInteractable(enable);
}

void UiController::ShowStageNo(int stageNo, bool isClear) {
  if (_stageInfo) _stageInfo->SetCurrentStage(stageNo, isClear);
}

}  // namespace App::GameScene::Controllers
