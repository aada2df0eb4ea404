#pragma once
// Follows its target's horizontal position each physics step, staying at height 0, so the
// cameras track the runner along the course but not its falls and jumps.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;

namespace App::GameScene::Entities {

class PlayerTracker final : public Behaviour {
 public:
  // Takes the target's rotation once.
  void SetTarget(Transform& target);
  void FixedUpdate() override;

 private:
  Ref<Transform> _target;
};

}  // namespace App::GameScene::Entities
