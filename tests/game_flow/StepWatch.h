#pragma once
// Calls the test back at the end of every physics step's updates, after the game scene's
// controller has stepped its state, so a test can tell in which step something happened.
#include <functional>

#include "platform/core/Behaviour.h"

class StepWatch final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = 1000;

  void FixedUpdate() override {
    ++steps;
    if (onStep) onStep(steps);
  }

  int steps = 0;
  std::function<void(int step)> onStep;
};
