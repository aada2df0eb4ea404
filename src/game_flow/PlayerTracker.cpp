/*
 * Copies the target's x and z to this object each physics step; with no target, the object stays
 * where it is.
 */
#include "game_flow/PlayerTracker.h"

#include "platform/core/Transform.h"

namespace App::GameScene::Entities {

void PlayerTracker::SetTarget(Transform& target) {
  _target = &target;
  transform().SetRotation(target.rotation());
}

void PlayerTracker::FixedUpdate() {
  if (const Transform* target = _target.get()) {
    const glm::vec3 p = target->position();
    transform().SetPosition({p.x, 0.0f, p.z});
  }
}

}  // namespace App::GameScene::Entities
