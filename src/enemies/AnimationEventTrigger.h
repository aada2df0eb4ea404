#pragma once
// Forwards the events authored on animation clips to listeners, wired in data or added in code.
#include <functional>
#include <string>

#include "platform/assets/WiredEvent.h"
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

namespace App::Libs {

class AnimationEventTrigger final : public Behaviour {
 public:
  using AnimationEvent = WiredEvent<std::string>;

  void AddListener(std::function<void(std::string)> callback);
  // Removes the listeners added in code; the wired ones stay.
  void Clear();
  // The method an authored animation event calls: raises the event with its parameter.
  void OnAnimationEvent(std::string parameter);

  static void Describe(TypeBuilder<AnimationEventTrigger>& t);

 private:
  AnimationEvent _event;
};

}  // namespace App::Libs
