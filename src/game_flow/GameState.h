#pragma once
// Play: each physics step the touch gesture runs, steers and stops the player, every lift of the
// finger fires a shot, stage events become popups, and the goal or a fall ends the attempt.
#include <memory>

#include "game_flow/AbstractState.h"

namespace App::GameScene::Libs {
class Context;
class Gesture;
}  // namespace App::GameScene::Libs
namespace App::GameScene::Entities {
class PlayerUnit;
}
namespace App::GameScene::Controllers {
class GameSceneController;
}

namespace App::GameScene::Controllers::States {

class GameState final : public App::Libs::AbstractState {
 public:
  explicit GameState(GameSceneController* stateMachine);

  void Start() override;
  void FixedUpdate() override;
  void PollStageEvent();
  void OnTouchUp();

  // Steps 3 to 5 of a play step, shared with the clear state: sample the gesture, then run and
  // steer, or stop. `running` is the caller's record of whether the player was told to run.
  static void ControlPlayerUnit(Libs::Gesture& gesture, Entities::PlayerUnit& player, bool& running);

 private:
  GameSceneController* _controller;
  Libs::Context* _context;
  std::shared_ptr<Libs::Gesture> _gesture;
  bool _running = false;
};

}  // namespace App::GameScene::Controllers::States
