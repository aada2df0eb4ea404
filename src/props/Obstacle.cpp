/*
 * Carries a prop from its appearance to its removal, with the gradual parts run as routines that
 * advance frame by frame. `_isAlive` ties them together: Start raises it, and before that the prop
 * neither checks its height nor can be swallowed. A swallow lowers it at once, so the height check
 * stops while DoVacuum moves the prop. Both ways out end in Leave, which tells the listeners
 * before it destroys the object.
 */
#include "props/Obstacle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game_common/ConstValue.h"
#include "game_common/Context.h"
#include "game_common/IAspirator.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerUnit.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

namespace {
constexpr const char* kSwallowedLayer = "NoCollisionToPlayerAndEnemy";
constexpr float kDropHeight = 3.0f;
constexpr float kAppearRate = 8.0f;  // of full size per second: 0.125 s to grow
constexpr int kMaxVacuumSteps = 20;
// Compared with a squared length to spare the root: it stands for 0.2 units in the intake point's
// own space.
constexpr float kArrivalDistanceSquared = 0.04f;
constexpr float kPullRate = 0.5f;
constexpr float kShrinkRate = 0.8f;

// Null when there is no context, player or intake transform; DoVacuum then skips the pull but
// still completes the swallow.
Transform* PlayerIntakePoint() {
  Libs::Context* context = Libs::Context::Instance();
  PlayerUnit* player = context ? context->Player.get() : nullptr;
  return player ? player->Aspirator() : nullptr;
}

glm::quat RandomTumble() {
  return EulerAngles::ToQuaternion(
      {Random::Range(10.0f, 20.0f), Random::Range(5.0f, 15.0f), Random::Range(0.0f, 20.0f)});
}
}  // namespace

void Obstacle::Start() {
  _isAlive = true;
  _mask = LayerMask::NameToLayer(kSwallowedLayer);
}

void Obstacle::Update() {
  if (_isAlive) UpdateInner();
}

void Obstacle::UpdateInner() {
  if (transform().position().y < ConstValue::DeathThresholdHeight) Leave();
}

void Obstacle::Initialize(bool respawn) {
  gameObject().SetActive(true);
  if (!respawn) return;
  // DoAppear first sets a scale only after a frame has passed, so without this the prop would show
  // at full size until then.
  transform().SetLocalScale(glm::vec3(0.0f));
  StartRoutine(DoAppear());
}

// A physics move, so a prop with a free body falls back onto the course.
Routine Obstacle::DoAppear() {
  if (_rigidbody) _rigidbody->MovePosition(_rigidbody->position() + glm::vec3(0.0f, kDropHeight, 0.0f));
  float scale = 0.0f;
  while (scale < 1.0f) {
    co_await NextFrame();
    // At 60 frames per second each frame adds about 0.133, so the eighth would reach 1.07 and is
    // held at 1.
    scale = std::min(1.0f, scale + Time::deltaTime() * kAppearRate);
    transform().SetLocalScale(glm::vec3(scale));
  }
  transform().SetLocalScale(glm::vec3(1.0f));
}

// Two intake areas may report the same prop; only the first catch swallows it.
void Obstacle::StartVacuumEffect(Libs::IAspirator& aspirator) {
  if (!_isVacuumable || !_isAlive) return;
  _isAlive = false;
  // From here DoVacuum sets the position itself, so the body must stop answering to physics.
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  if (_collider) _collider->SetEnabled(false);
  if (_obstacle) _obstacle->SetEnabled(false);
  // `_mask` holds a layer index looked up in Start, not a bit mask.
  gameObject().SetLayer(_mask);
  StartRoutine(DoVacuum(aspirator));
}

// Halves the distance to the intake point each frame, for at most 20 frames.
Routine Obstacle::DoVacuum(Libs::IAspirator& aspirator) {
  if (Transform* intake = PlayerIntakePoint()) {
    float scale = transform().localScale().x;
    // As a child of the intake the prop follows the moving player, and its local position becomes
    // the offset still to close.
    transform().SetParent(intake, true);
    co_await NextFrame();
    for (int step = 1;; ++step) {
      const glm::vec3 p = transform().localPosition();
      transform().SetLocalPosition(p * kPullRate);
      scale *= kShrinkRate;
      transform().SetLocalScale(glm::vec3(scale));
      transform().SetLocalRotation(transform().localRotation() * RandomTumble());
      // Tests the offset from before this step's halving. Starting 3 units away, the offsets
      // tested are 3, 1.5, 0.75, 0.375 and 0.1875, so the fifth step is the last and leaves the
      // prop at about a third of its size.
      if (glm::dot(p, p) <= kArrivalDistanceSquared || step == kMaxVacuumSteps) break;
      co_await NextFrame();
    }
  } else {
    Debug::LogError("Obstacle '" + name() + "' is swallowed where it stands: the scene has no player intake point");
  }
  // Has to come before Leave, because the swallower reads the prop it is handed. It also runs when
  // there was no intake point.
  aspirator.Vacuum(*this);
  Leave();
}

void Obstacle::Leave() {
  _isAlive = false;
  _onDestroyEvent.Invoke();
  Destroy(&gameObject());
}

void Obstacle::Describe(TypeBuilder<Obstacle>& t) {
  t.Field("_kind", &Obstacle::_kind)
      .Field("_isVacuumable", &Obstacle::_isVacuumable)
      .Field("_ammoQt", &Obstacle::_ammoQt)
      .Field("_obstacle", &Obstacle::_obstacle)
      // A coin carves nothing out of the navigation mesh, so only the body and the collider are needed.
      .Field("_rigidbody", &Obstacle::_rigidbody)
      .Required()
      .Field("_collider", &Obstacle::_collider)
      .Required();
}

}  // namespace App::GameScene::Entities
