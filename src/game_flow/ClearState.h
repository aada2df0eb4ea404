#pragma once
// After the goal: the finger still steers for 0.6 s, then the player stops and the clear screen
// waits for its button; then fade out, an interstitial, save the next stage and load it.
#include <memory>

#include "game_flow/AbstractState.h"
#include "platform/core/Routine.h"

namespace App::GameScene::Libs {
class Context;
class Gesture;
}  // namespace App::GameScene::Libs
namespace App::GameScene::Controllers {
class GameSceneController;
}

namespace App::GameScene::Controllers::States {

class ClearState final : public App::Libs::AbstractState {
 public:
  enum class State { WaitSec = 0, WaitTouch = 1, WaitAd = 2, GotoNextScene = 3, WaitSceneLoading = 4 };

  ClearState(GameSceneController* stateMachine, std::shared_ptr<Libs::Gesture> gesture, bool running);

  void Start() override;
  void FixedUpdate() override;
  void ControlPlayerUnit();
  void ShowAd();
  Routine ShowAdInner(std::shared_ptr<AbstractState> self);
  void OnDismissAd();
  static void SaveGameData();

  State CurrentState() const { return _state; }

 private:
  GameSceneController* _controller;
  Libs::Context* _context;
  std::shared_ptr<Libs::Gesture> _gesture;
  bool _running;
  State _state = State::WaitSec;
  float _duration = 0.6f;
};

}  // namespace App::GameScene::Controllers::States
