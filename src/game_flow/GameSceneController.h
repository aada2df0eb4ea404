#pragma once
// Runs the game scene: loads the stage for the run's stage number, places the player, fills the
// HUD, then steps a small state machine (prepare, play, clear or game over) once per physics step.
// Every attempt is a fresh load of the scene through LoadScene. The HUD calls are skipped in a
// scene without a HUD (the start-up says so once).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_common/StageLoader.h"
#include "game_flow/AbstractState.h"
#include "game_flow/IStateMachine.h"
#include "game_flow/PadPause.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/VacuumEventKind.h"

class Transform;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class Context;
}

namespace App::GameScene::Controllers {

class FeelEffects;
class UiController;

class GameSceneController final : public Behaviour, public App::Libs::IStateMachine {
 public:
  static constexpr const char* SceneName = Libs::StageLoader::SceneName;
  static constexpr const char* StagePathPrefix = "Prefabs/Stages/Stage";
  // The scene waits this long (real time) for the ads service before it plays without it.
  static constexpr float AdsReadyTimeoutSeconds = 5.0f;

  static void LoadScene(int stageNo);

  void ChangeState(std::shared_ptr<App::Libs::AbstractState> state) override;
  App::Libs::AbstractState* CurrentState() const { return _currentState.get(); }
  // The stage is being played: the play state is current (not the preparation, a clear or a game over).
  bool InPlay() const;

  void ShowClearUI(bool perfect, std::function<void()> onNextCallback);
  void ShowGameOverUI(std::function<void(bool)> onNextCallback);
  void ShowTouchIndicator(bool show);
  void OnVacuumSomething(Libs::VacuumEventKind kind);
  void ShowZoneClearPopup();
  void ShowWaveStartPopup(int waveNo);
  void WaitScreenTouched(std::function<void()> onTouchCallback);
  void EnableSettingButton(bool enable);
  void ShowStageNo(int stageNo, bool isClear);
  // On a continued attempt, says how many enemies are already down; otherwise nothing.
  void ShowContinuedAttemptPopup();

  GameSceneController();
  ~GameSceneController() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  const PadPause& padPause() const { return _padPause; }

  static void Describe(TypeBuilder<GameSceneController>& t);

 private:
  Routine StartScene();
  Routine LoadStage(Libs::Context& ctx, int stageNo, std::optional<std::vector<std::string>> livingEnemies);
  Routine WaitForAds();

  Ref<Transform> _root;
  std::shared_ptr<App::Libs::AbstractState> _currentState;
  std::shared_ptr<App::Libs::AbstractState> _nextState;
  Ref<UiController> _uiController;
  PadPause _padPause;
  std::unique_ptr<FeelEffects> _feel;
  // Set when this load continues an attempt: the enemies it left out as already down.
  std::optional<int> _enemiesDown;
};

}  // namespace App::GameScene::Controllers
