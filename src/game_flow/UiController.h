#pragma once
// The game scene's HUD: coin counter, stage indicators, touch catcher and hand, popup and
// expansion messages, and the clear and game-over screens. The states call it; the buttons of
// its template call the OnClick / OnTouch handlers; the gear opens the settings screen. Each
// stored callback runs once at most.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "game_flow/TutorialHandIcon.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ICancelHandler.h"
#include "platform/ui/IMenuHandler.h"

class GameObject;
class RectTransform;
class Sequence;
class Text;
class Transform;
class Tween;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {
class QuillButton;
}
namespace App::GameScene::UI {
class PopupWindow;
class StageInfo;
}  // namespace App::GameScene::UI

namespace App::GameScene::Controllers {

// The keyboard's Escape and a pad's B or Start open the settings wherever the setting button could
// be pressed (ICancelHandler, IMenuHandler).
class UiController final : public Behaviour, public ICancelHandler, public IMenuHandler {
 public:
  using QuillButton = Quillbox::UserInterfaces::QuillButton;

  // The counter shows `coins` at once and counts on from there.
  void SetCoins(int coins);
  // Where the coin counter stands on the screen (pixels, origin bottom-left); null without one.
  std::optional<glm::vec2> CoinCounterPoint() const;
  // Position 1, 2, ... from the right, 700 canvas units apart.
  void ShowTutorial(int position, TutorialHandIcon::Anim anim);
  void HideTutorial();
  bool IsTutorialActive() const;
  // Shows the full-screen touch catcher until the next touch.
  void WaitScreenTouched(std::function<void()> onTouchCallback);
  void EnableSettingButton(bool enable);
  void ShowStageNo(int stageNo, bool isClear);
  void ShowPopupMessage(int size, const std::string& message, float duration);
  // Ignored while the last one is still showing. With reduced motion it neither grows nor shrinks.
  void ShowExpansionMessage();
  void ShowClearScreen(bool perfect, std::function<void()> callback);
  // The callback hears true for a continue, false for a quit.
  void ShowGameOverScreen(std::function<void(bool)> callback);
  // A tween of the expansion message's scale from its x scale now to `target`.
  std::shared_ptr<Tween> ScaleTransform(float target, float duration);

  // The shown button whose click is wired to OnClickNextButton / OnClickRetry of this HUD, found
  // by that role rather than by caption; null while the screen is hidden.
  QuillButton* NextButton() { return ShownButtonWiredTo(NextButtonHandler); }
  QuillButton* ContinueButton() { return ShownButtonWiredTo(ContinueButtonHandler); }

  void OnClickNextButton(QuillButton* button);
  void OnClickRetry(QuillButton* button);
  void OnClickQuit(QuillButton* button);
  void OnTouchScreen(QuillButton* button);
  // Opens the settings screen under _root.
  void ShowSetting(QuillButton* button);
  void OnCloseSetting();
  // The panel that says the game waits for a touch or a button after a pad was unplugged.
  void ShowPausePanel(bool show);
  void OnCancel() override { OpenSettingsWhereAllowed(); }
  void OnMenu() override { OpenSettingsWhereAllowed(); }

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<UiController>& t);

 private:
  static constexpr const char* NextButtonHandler = "OnClickNextButton";
  static constexpr const char* ContinueButtonHandler = "OnClickRetry";

  QuillButton* ShownButtonWiredTo(const char* handler);
  void OpenSettingsWhereAllowed();
  void ShowExpansionMessageStill();
  void ShowCoins(int coins);

  Ref<Transform> _root;
  Ref<GameObject> _clearScreen;
  Ref<GameObject> _gameOverScreen;
  Ref<Text> _coinsValue;
  Ref<TutorialHandIcon> _hand;
  Ref<GameObject> _startPrompt;  // shown with the hand, placed by the screen's height apart from it
  Ref<GameObject> _effectPerfect;
  Ref<GameObject> _effectGreat;
  Ref<QuillButton> _settingButton;
  Ref<UI::PopupWindow> _popupWindow;
  Ref<RectTransform> _expansionMessage;
  Ref<UI::StageInfo> _stageInfo;
  Ref<QuillButton> _fullScreenButotn;
  Ref<GameObject> _pausePanel;

  std::function<void()> _onNextButtonCallback;
  std::function<void(bool)> _onRetryQuitCallback;
  int _currentCoins = 0;
  std::shared_ptr<Sequence> _expansionMessageSequence;
  std::function<void()> _onTouchScreenCallback;
};

}  // namespace App::GameScene::Controllers
