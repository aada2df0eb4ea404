#pragma once

namespace App::Libs {

class AbstractState;

class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  virtual void ChangeState(AbstractState* state) = 0;
};

}  // namespace App::Libs
