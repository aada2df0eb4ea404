/*
 * Runs a homing shot from its making to one of two ends, an explosion or being swallowed. Create
 * places the bullet and gives it a provisional target; Start arms it, and from then on each
 * physics step turns it and sets its velocity. That velocity is kept in _flight, from which the
 * collision handler works out the push or the killing throw. Explosion and swallowing both run as
 * routines spread over frames, and each ends by destroying the object.
 */
#include "enemies/EnemyBullet.h"

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "enemies/Enemy.h"
#include "enemies/PlayerTransform.h"
#include "foundation/RigidbodyExtensions.h"
#include "game_common/ConstValue.h"
#include "game_common/Context.h"
#include "game_common/IAspirator.h"
#include "game_common/IRunner.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

namespace {
constexpr const char* kPrefabPath = "Prefabs/Props/EnemyBullet";
constexpr const char* kSwallowedLayer = "NoCollisionToPlayerAndEnemy";
constexpr float kExplosionSeconds = 1.0f;
constexpr float kPlayerPushFactor = 0.2f;
constexpr glm::vec3 kPlayerLift{0.0f, 1.0f, 0.0f};
constexpr float kEnemyHitFactor = 0.5f;
constexpr int kSwallowFrames = 20;
constexpr float kSwallowPull = 0.5f;
constexpr float kSwallowShrink = 0.8f;
// A distance of 0.2, squared, so that the arrival test needs no square root.
constexpr float kArrivedSquared = 0.04f;
}  // namespace

EnemyBullet* EnemyBullet::Create(Transform& muzzle, Transform& player) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(kPrefabPath);
  GameObject* object = prefab ? Instantiate(*prefab) : nullptr;
  EnemyBullet* bullet = object ? object->GetComponent<EnemyBullet>() : nullptr;
  // One test covers a missing template, a failed instantiation and a template without the
  // component. In the last case an object already stands in the scene and has to be removed.
  if (!bullet) {
    Debug::LogError(std::string("An enemy bullet cannot be made from '") + kPrefabPath + "'");
    Destroy(object);
    return nullptr;
  }
  bullet->Initialize(muzzle, player);
  return bullet;
}

void EnemyBullet::Initialize(const Transform& from, Transform& target) {
  transform().SetPositionAndRotation(from.position(), from.rotation());
  _target = &target;
}

void EnemyBullet::Start() {
  // The target given to Initialize stays in use only when the scene has no player yet.
  if (Transform* player = Libs::PlayerTransform()) _target = player;
  _isAlive = true;
  _duration = _lifeTime;
  _mask = LayerMask::NameToLayer(kSwallowedLayer);
  if (_mask < 0) {
    Debug::LogError(std::string("No physics layer '") + kSwallowedLayer + "': swallowed enemy bullets keep theirs");
  }
}

void EnemyBullet::FixedUpdate() {
  if (!_isAlive) return;
  _duration -= Time::deltaTime();
  if (_duration < 0.0f) {
    StartRoutine(Die());
    // Makes the next step return at the top; otherwise every step would start another Die routine
    // until the object is gone.
    _isAlive = false;
    if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));  // no more flight steps
    return;
  }
  Fly();
}

// The step is flown as one step's velocity, so the body meets what lies in its way and its
// velocity is the flight's.
void EnemyBullet::Fly() {
  if (!_rigidbody) return;
  if (_target) Quillbase::Extensions::RotateForPositionY(*_rigidbody, _target->position(), _angleLimit);
  // Dividing by the step length turns units per step into units per second: 1 unit with a step of
  // 0.02 s gives a speed of 50.
  _flight = _rigidbody->rotation() * glm::vec3(0.0f, 0.0f, 1.0f) * (_velocity / Time::fixedDeltaTime());
  _rigidbody->SetVelocity(_flight);
}

void EnemyBullet::OnCollisionEnter(Collision& collision) {
  if (!_isAlive) return;
  StartRoutine(Die());
  GameObject& other = collision.gameObject();
  if (other.CompareTag(ConstValue::Tags::PlayerUnit)) {
    // At a flight speed of 50 the push is 10 along the flight plus 1 upward; an enemy, below, is
    // thrown with 25.
    if (auto* player = other.GetComponent<IRunner>()) player->AddImpact(_flight * kPlayerPushFactor + kPlayerLift);
  } else if (other.CompareTag(ConstValue::Tags::Enemy)) {
    if (auto* enemy = other.GetComponent<Enemy>()) enemy->DieByBullet(_flight * kEnemyHitFactor);
  }
}

void EnemyBullet::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::WatchTower)) StartRoutine(Die());
}

Routine EnemyBullet::Die() {
  if (_explosionEffect) _explosionEffect->SetActive(true);
  if (_body) _body->SetActive(false);
  co_await Seconds(kExplosionSeconds);
  Destroy(&gameObject());
}

void EnemyBullet::StartVacuumEffect(Transform& position) {
  if (_mask >= 0) gameObject().SetLayer(_mask);
  StartRoutine(DoVacuumEffect(position));
}

// Halves the distance to the intake each frame; the frame count caps it, so it always arrives.
// The credit goes to the scene's player, whichever area caught the bullet.
Routine EnemyBullet::DoVacuumEffect(Transform& destination) {
  glm::vec3 scale = transform().localScale();
  // With the intake as parent, the local position is the offset from it, so shrinking that offset
  // closes in even while the intake moves.
  transform().SetParent(&destination, true);
  int counter = kSwallowFrames;
  co_await NextFrame();
  while (true) {
    const glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition(p * kSwallowPull);
    scale = glm::vec3(scale.x * kSwallowShrink);
    transform().SetLocalScale(scale);
    // Here p is the offset before this frame's halving. From 3 units away it reads 3, 1.5, 0.75,
    // 0.375 and 0.1875, whose square of about 0.035 ends the loop on the fifth pass, with the
    // scale down to about a third.
    if (glm::dot(p, p) <= kArrivedSquared || --counter <= 0) break;
    co_await NextFrame();
  }
  Libs::Context* context = Libs::Context::Instance();
  // Vacuum receives the bullet itself, so it has to run before Destroy. Without a context or a
  // player the bullet vanishes uncredited.
  if (auto* player = context ? context->Player.As<Libs::IAspirator>() : nullptr) player->Vacuum(*this);
  Destroy(&gameObject());
}

void EnemyBullet::Describe(TypeBuilder<EnemyBullet>& t) {
  t.Field("_rigidbody", &EnemyBullet::_rigidbody)
      .Field("_lifeTime", &EnemyBullet::_lifeTime)
      .Field("_angleLimit", &EnemyBullet::_angleLimit)
      .Field("_velocity", &EnemyBullet::_velocity)
      .Field("_body", &EnemyBullet::_body)
      .Field("_explosionEffect", &EnemyBullet::_explosionEffect);
}

}  // namespace App::GameScene::Entities
