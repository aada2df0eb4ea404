#pragma once
// A target that can be swapped for a while and then falls back to its default.
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace App::GameScene::Libs {

class EnemyTarget {
 public:
  // The current target's world position; the origin while it has none.
  glm::vec3 Position() const { return _transform ? _transform->position() : glm::vec3(0.0f); }
  void SetTemporallyTarget(Transform* t) { _transform = t; }
  void Reset() { _transform = _defaultTarget; }
  void SetDefaultTarget(Transform* t) { _defaultTarget = _transform = t; }

 private:
  Ref<Transform> _transform;
  Ref<Transform> _defaultTarget;
};

}  // namespace App::GameScene::Libs
