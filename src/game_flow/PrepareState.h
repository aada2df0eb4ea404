#pragma once
// Before play: records the run state a failed attempt returns to, reports the stage start, shows
// the banner, fades the scene in, then shows the hand icon and waits for the first touch.
#include "game_flow/AbstractState.h"

namespace App::GameScene::Controllers {
class GameSceneController;
}

namespace App::GameScene::Controllers::States {

class PrepareState final : public App::Libs::AbstractState {
 public:
  enum class State { WaitFadeIn = 0, WaitFirstTouch = 1 };

  explicit PrepareState(GameSceneController* stateMachine);

  void Start() override;
  void FixedUpdate() override;
  void OnScreenTouched();

  State CurrentState() const { return _state; }

 private:
  GameSceneController* _controller;
  State _state = State::WaitFadeIn;
};

}  // namespace App::GameScene::Controllers::States
