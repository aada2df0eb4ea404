#pragma once
// A state of the game scene's machine: started once when it becomes current, then stepped once
// per physics step. A state asks for its successor through SetNextState. The machine holds only
// the current and the requested state, so a replaced state is released; what a state hands out
// (HUD and ad callbacks) goes through Callback, which does nothing once the state is gone.
#include <functional>
#include <memory>

#include "game_flow/IStateMachine.h"

namespace App::Libs {

class AbstractState : public std::enable_shared_from_this<AbstractState> {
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
  // `method` of this state behind a weak handle, for others to call back later.
  template <class State, class... Args>
  std::function<void(Args...)> Callback(void (State::*method)(Args...)) {
    return [weak = weak_from_this(), method](Args... args) {
      if (const std::shared_ptr<AbstractState> self = weak.lock()) (static_cast<State*>(self.get())->*method)(args...);
    };
  }

  IStateMachine* _stateMachine;
};

}  // namespace App::Libs
