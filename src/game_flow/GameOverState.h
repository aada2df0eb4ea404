#pragma once
// After a fall: a second's pause, the game-over screen, then fade out, a rewarded ad (continue)
// or an interstitial (quit), and the same stage again — without the defeated enemies on a
// continue. Nothing is saved.
#include "game_flow/AbstractState.h"
#include "platform/core/Routine.h"

namespace App::GameScene::Controllers {
class GameSceneController;
}

namespace App::GameScene::Controllers::States {

class GameOverState final : public App::Libs::AbstractState {
 public:
  enum class State { Wait = 0, ShowAd = 1, WaitInput = 2, GotoNextScene = 3 };

  explicit GameOverState(GameSceneController* controller);

  void Start() override;
  void FixedUpdate() override;
  void ShowAd(bool doRetry);
  Routine ShowAdInner(std::shared_ptr<AbstractState> self, bool retry);
  void OnDismissAd();
  static void SetupRetryStageInfo();

  State CurrentState() const { return _state; }

 private:
  GameSceneController* _controller;
  State _state = State::Wait;
  float _duration = 1.0f;
  bool _doRetry = false;
};

}  // namespace App::GameScene::Controllers::States
