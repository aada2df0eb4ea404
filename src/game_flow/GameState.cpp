/*
 * Runs one physics step of play in a fixed order: a dead player ends the attempt at once,
 * otherwise a stage event is shown, the gesture moves the player, and the goal is tested last. The
 * gesture is sampled inside ControlPlayerUnit, and a lift seen there calls OnTouchUp, so the shot
 * is fired before that same step stops the player.
 */
#include "game_flow/GameState.h"

#include "game_flow/ClearState.h"
#include "game_common/Context.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/Gesture.h"
#include "player/PlayerUnit.h"
#include "stage/Stage.h"

namespace App::GameScene::Controllers::States {

using Libs::Context;
using Libs::Direction;
using Libs::Gesture;
using Libs::StageEventKind;

GameState::GameState(GameSceneController* stateMachine)
    : AbstractState(stateMachine),
      _controller(stateMachine),
      _context(Context::Instance()),
      _gesture(std::make_shared<Gesture>([this] { OnTouchUp(); })) {}

void GameState::Start() { _controller->EnableSettingButton(false); }

void GameState::FixedUpdate() {
  Entities::PlayerUnit& player = *_context->Player;
  if (!player.IsAlive()) {
    SetNextState(std::make_shared<GameOverState>(_controller));
    return;
  }
  PollStageEvent();
  ControlPlayerUnit(*_gesture, player, _running);
  if (player.IsInGoal()) {
    // The clear state takes over this same gesture, whose callback captures `this`; removing it
    // first keeps later lifts from shooting through a state that has ended.
    _gesture->RemoveCallback();
    SetNextState(std::make_shared<ClearState>(_controller, _gesture, _running));
  }
}

void GameState::ControlPlayerUnit(Gesture& gesture, Entities::PlayerUnit& player, bool& running) {
  gesture.Update();
  Direction d;
  if (gesture.TryGetDirection(d)) {
    if (!running) {
      player.Run();
      running = true;
    }
    player.Move(d);
  } else if (running) {
    player.Stop();
    running = false;
  }
}

void GameState::PollStageEvent() {
  Entities::Stage& stage = *_context->Stage;
  switch (stage.EventKind()) {
    case StageEventKind::None:
      return;
    case StageEventKind::StartWave:
      _controller->ShowWaveStartPopup(stage.GetLatestActiveZoneNumber());
      break;
    case StageEventKind::ClearStageZone:
      _controller->ShowZoneClearPopup();
      break;
  }
  // Flushed after the popup has read the event; left in place, it would be shown again next step.
  stage.FlushEvent();
}

void GameState::OnTouchUp() { _context->Player->Shoot(); }

}  // namespace App::GameScene::Controllers::States
