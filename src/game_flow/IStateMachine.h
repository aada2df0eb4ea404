#pragma once
#include <memory>

namespace App::Libs {

class AbstractState;

class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  // The last request before a physics step wins.
  virtual void ChangeState(std::shared_ptr<AbstractState> state) = 0;
};

}  // namespace App::Libs
