/*
 * Adds both classes to the shared TypeRegistry; data that names them needs this call to have run.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/TypeRegistry.h"

void RegisterAnimationTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<AnimatorController>("AnimatorController");
  registry.Add<Animator>("Animator");
}
