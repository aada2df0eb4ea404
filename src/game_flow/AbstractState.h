#pragma once
// A state of the game scene's machine: started once when it becomes current, then stepped once
// per physics step. A state asks for its successor through SetNextState.
#include <memory>

#include "game_flow/IStateMachine.h"

namespace App::Libs {

class AbstractState {
 public:
  explicit AbstractState(IStateMachine* stateMachine) : _stateMachine(stateMachine) {}
  virtual ~AbstractState() = default;

  void SetNextState(std::shared_ptr<AbstractState> state) { _stateMachine->ChangeState(std::move(state)); }

  virtual void Start() = 0;
  virtual void FixedUpdate() = 0;
  virtual void Pause(bool /*isPaused*/) {}
  virtual void Exit() {}
  virtual void DrawGUI() {}

 protected:
  IStateMachine* _stateMachine;
};

}  // namespace App::Libs
