/*
 * Breaks a floor once, turning its blocks into debris at a fixed scale, and removes its node after
 * a pause. The file also holds the downward tween, Drop, which FallDown uses for the floor itself
 * and which is open to other callers for what they carry.
 */
#include "props/WatchTowerFloor.h"

#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "props/Garbage.h"

namespace App::GameScene::Entities {

namespace {
constexpr glm::vec3 kDebrisScale{2.0f, 1.0f, 2.0f};
}

void WatchTowerFloor::Break() {
  if (!_isAlive) return;
  _isAlive = false;
  for (const Ref<Rigidbody>& block : _rigidbodies) {
    if (!block) continue;
    Garbage::Create(_garbage, block->transform().position(), kDebrisScale, DebrisLife, DebrisForce);
    block->gameObject().SetActive(false);
  }
  StartRoutine(RemoveNode());
}

Routine WatchTowerFloor::RemoveNode() {
  co_await Seconds(NodeLingerSeconds);
  if (_node) Destroy(_node.get());
}

void WatchTowerFloor::FallDown() { Drop(*this, transform(), FallSeconds, _fall); }

Tween& WatchTowerFloor::Drop(Component& host, Transform& what, float seconds, std::shared_ptr<Tween>& running) {
  // This must come before the end point is computed, which starts from the current position. A
  // floor falling from height 6 to 3 and hit midway jumps to 3, so the new end is 0 rather than
  // some height in between.
  if (running && running->IsActive()) running->Kill(true);
  Transform* moved = &what;
  const glm::vec3 end = what.position() - glm::vec3(0.0f, FloorHeight, 0.0f);
  auto tween = Tween::To(
      &host, [moved] { return moved->position(); }, [moved](const glm::vec3& p) { moved->SetPosition(p); },
      end, seconds);
  tween->SetEase(Ease::InQuad);
  running = tween;
  return *tween;
}

void WatchTowerFloor::Describe(TypeBuilder<WatchTowerFloor>& t) {
  t.Field("_rigidbodies", &WatchTowerFloor::_rigidbodies)
      .Field("_node", &WatchTowerFloor::_node)
      .Field("_garbage", &WatchTowerFloor::_garbage);
}

}  // namespace App::GameScene::Entities
