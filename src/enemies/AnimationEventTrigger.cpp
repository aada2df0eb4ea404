/*
 * Passes each animation event's text on to a WiredEvent, whose listeners come from data or from
 * AddListener.
 */
#include "enemies/AnimationEventTrigger.h"

#include <utility>

#include "platform/assets/TypeRegistry.h"

namespace App::Libs {

void AnimationEventTrigger::AddListener(std::function<void(std::string)> callback) {
  _event.AddListener(std::move(callback));
}

void AnimationEventTrigger::Clear() { _event.RemoveAllListeners(); }

void AnimationEventTrigger::OnAnimationEvent(std::string parameter) { _event.Invoke(std::move(parameter)); }

void AnimationEventTrigger::Describe(TypeBuilder<AnimationEventTrigger>& t) {
  // Registering the field lets data wire listeners, and registering the method lets it be called
  // by name.
  t.Field("_event", &AnimationEventTrigger::_event)
      .Method("OnAnimationEvent", &AnimationEventTrigger::OnAnimationEvent);
}

}  // namespace App::Libs
