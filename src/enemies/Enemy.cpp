/*
 * Runs one enemy from its hidden start through appearing, chasing or shooting, to its death.
 * Show() and Run() start the appearing routine, which ends in the Visible state, and only then
 * does UpdateObject() check for a fall and drive the strategy. Bullets, explosions, falls and the
 * vacuum all end in RemoveSelf(), which hides the object and raises the Dead event. _mass is
 * shared by most of this: it decides whether a hit kills, whether a catch swallows, and how large
 * and fast the enemy is.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "enemies/ChasePlayerStrategy.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/EnemyBullet.h"
#include "enemies/FatCell.h"
#include "enemies/IDestination.h"
#include "enemies/PlayerTransform.h"
#include "enemies/ShootStrategy.h"
#include "foundation/AngleExtensions.h"
#include "foundation/RigidbodyExtensions.h"
#include "game_common/ConstValue.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "platform/animation/Animator.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "game_common/IBullet.h"
#include "game_common/IRunner.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;
using Libs::Destinations::ChasePlayerStrategy;
using Libs::Destinations::IDestination;
using Libs::Destinations::ShootStrategy;

namespace {
constexpr float kShootRange = 20.0f;
constexpr float kCatchMass = 0.12f;  // torn off by each catch of a heavy enemy
constexpr float kKnockBackForce = 450.0f;
constexpr float kKnockBackSeconds = 1.0f;
constexpr float kHitSpeedForce = 300.0f;
constexpr float kHitLiftForce = 9500.0f;
constexpr float kHitSide = 0.3f;
constexpr float kExplosionForce = 8300.0f;
constexpr float kExplosionRadius = 0.0f;  // the ragdoll ignores it

// A bullet lying still has no direction to push along.
glm::vec3 DirectionOf(const glm::vec3& v) {
  // A zero result still lets the knock-back in DoImpactShock() run its course, just without a
  // push.
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

const glm::quat Enemy::DefaultRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));

float Enemy::Speed() const { return _agent ? _agent->speed() : 0.0f; }

// A template without these still loads; the enemy then does without them.
void Enemy::Awake() {
  const auto report = [this](bool present, const char* field) {
    if (!present) Debug::LogError("Enemy '" + name() + "' has no " + field);
  };
  report(_agent.get(), "_agent");
  report(_rigidbody.get(), "_rigidbody");
  report(_collider.get(), "_collider");
  report(_animator.get(), "_animator");
  report(_axis.get(), "_axis");
  if (_kind == EnemyKind::Shooter) report(_muzzle.get(), "_muzzle");
}

void Enemy::Start() {
  SetMass(Masses[KindIndex()]);
  // Held on the first moment of the appear animation at speed 0 until DoAppear() sets it going;
  // for the other kinds the animator stays off until DoRun().
  if (_animator && _kind == EnemyKind::ExtraLarge) {
    _animator->Play(ConstValue::Anim::Appear);
    _animator->SetSpeed(0.0f);
  } else if (_animator) {
    _animator->SetEnabled(false);
  }
  if (_agent) {
    _agent->SetSpeed(Speeds[KindIndex()]);
    // Off until EnableNavMeshAgent(), so the enemy does not walk before it is told to run.
    _agent->SetEnabled(false);
  }
  _isAlive = true;
  _chaseStrategy = CreateStrategy();
}

std::unique_ptr<IDestination> Enemy::CreateStrategy() const {
  if (_kind == EnemyKind::Shooter) return std::make_unique<ShootStrategy>(kShootRange, _recastDuration);
  return std::make_unique<ChasePlayerStrategy>(_updateDestinationCycle);
}

// Hiding works from any state, while showing does nothing for a dead enemy or one that is already
// appearing or visible.
void Enemy::Show(bool show) {
  if (!show) {
    _state = State::Hidden;
    gameObject().SetActive(false);
    return;
  }
  if (!_isAlive) return;
  glm::vec3 orgPosition;
  if (SetupAppearing(kAppearScale, kAppearOffset, orgPosition)) {
    StartRoutine(DoAppear(kAppearScale, orgPosition, kAppearOffset));
  }
}

// A hidden enemy appears first and then runs. One that is still appearing goes straight to
// DoRun(), which leaves a flag for DoAppear() to act on.
void Enemy::Run() {
  if (_state != State::Hidden) {
    DoRun();
    return;
  }
  glm::vec3 orgPosition;
  if (SetupAppearing(kAppearScale, kAppearOffset, orgPosition)) {
    StartRoutine(DoAppearAndRun(kAppearScale, orgPosition, kAppearOffset));
  }
}

bool Enemy::SetupAppearing(float initialScale, const glm::vec3& offset, glm::vec3& orgPosition) {
  if (_state != State::Hidden) {
    orgPosition = glm::vec3(0.0f);
    return false;
  }
  _state = State::Appearing;
  // The resting place is 0.05 above the present position; the enemy starts from there plus the
  // offset and rises back to it.
  orgPosition = transform().position() + glm::vec3(0.0f, 0.05f, 0.0f);
  transform().SetPosition(orgPosition + offset);
  transform().SetLocalRotation(DefaultRotation);
  SetScale(initialScale);
  // The figure stays hidden until DoAppear() switches it on again.
  if (_axis) _axis->gameObject().SetActive(false);
  gameObject().SetActive(true);
  return true;
}

// Rises by 2 % of the offset and grows by 2 % of the missing scale per frame: 51 frames.
Routine Enemy::DoAppear(float scale, glm::vec3 orgPosition, glm::vec3 offset) {
  if (_axis) _axis->gameObject().SetActive(true);
  if (_animator && _kind == EnemyKind::ExtraLarge) {
    _animator->SetEnabled(true);
    _animator->SetSpeed(0.8f);
    _animator->SetTrigger(ConstValue::Anim::Appear);
  }
  // One fiftieth of the offset, with the sign turned. An offset of -1 gives +0.02 a frame, and the
  // cap at 0 in the loop stops the rise at the resting place. The parameters are taken by value
  // because the callers' locals are gone once the routine suspends.
  const float dy = offset.y * -0.02f;
  const float growth = 1.0f - scale;
  SetColliderEnabled(false);
  float rate = 0.0f;
  co_await NextFrame();
  while (true) {
    offset.y = std::min(0.0f, offset.y + dy);
    transform().SetPosition(orgPosition + offset);
    SetScale(scale + rate * growth);
    rate += 0.02f;
    if (rate > 1.0f) break;
    co_await NextFrame();
  }
  // Sets the exact end values, so rounding in the summed steps leaves no trace.
  transform().SetPosition(orgPosition);
  SetScale(1.0f);
  co_await Seconds(0.5f);
  SetColliderEnabled(true);
  // Set by DoRun() when the order to run came during the rise; cleared so that it counts once.
  if (_enableNavMeshAgentAfterAppear) {
    _enableNavMeshAgentAfterAppear = false;
    EnableNavMeshAgent();
  }
  _state = State::Visible;
}

Routine Enemy::DoAppearAndRun(float scale, glm::vec3 orgPosition, glm::vec3 offset) {
  co_await DoAppear(scale, orgPosition, offset);
  DoRun();
}

void Enemy::DoRun() {
  if (_animator) _animator->SetEnabled(true);
  // Must come before the Stay check: a shooter that stands still has its strategy enabled too.
  // UpdateObject() does not call the strategy until the enemy is Visible.
  if (_kind == EnemyKind::Shooter && _chaseStrategy) _chaseStrategy->SetIsEnabled(true);
  if (_mode == ActionMode::Stay) return;
  if (_state == State::Appearing) {
    _enableNavMeshAgentAfterAppear = true;
  } else {
    EnableNavMeshAgent();
  }
}

void Enemy::EnableNavMeshAgent() {
  if (_animator) _animator->SetTrigger(ConstValue::Anim::Walk);
  UpdateAnimationSpeed(Speed(), _mass);
  if (_chaseStrategy) _chaseStrategy->SetIsEnabled(true);
  if (_agent && _mode == ActionMode::Movable) _agent->SetEnabled(true);
}

void Enemy::SetDestination(const glm::vec3& position) {
  // Kept even while the agent is off, so that DoImpactShock() can resume the walk to the latest
  // target.
  _latestDestination = position;
  if (_mode == ActionMode::Movable && _agent && _agent->enabled()) _agent->SetDestination(position);
}

void Enemy::UpdateAnimationSpeed(float moveSpeed, float mass) {
  // Heavier enemies step more slowly: at speed 2 the animation runs at 3 for mass 1 and at 1 for
  // mass 3. The mass must not be zero.
  if (_animator) _animator->SetSpeed(moveSpeed * 1.5f / mass);
}

void Enemy::UpdateObject() {
  if (!_isAlive || _state != State::Visible) return;
  if (transform().position().y < ConstValue::DeathThresholdHeight) {
    Die();
    return;
  }
  if (_mode == ActionMode::Stay) LookAtPlayer();
  if (_chaseStrategy) _chaseStrategy->Update(*this);
}

void Enemy::LookAtPlayer() {
  const Transform* player = Libs::PlayerTransform();
  if (!player) return;
  glm::vec3 target = player->position();
  // Levelled to the enemy's own height, so it turns without tilting.
  target.y = transform().position().y;
  transform().LookAt(target);
}

void Enemy::Shoot(Transform& player) { EnemyBullet::Create(_muzzle ? *_muzzle : transform(), player); }

void Enemy::ChangeMode(ActionMode mode) {
  if (mode == _mode) return;
  _mode = mode;
  EnableNavMeshAgent();
  _enemyEvent.Invoke(this, EventKind::ChangeModeToMove);
}

void Enemy::StartVacuumEffect(Libs::IAspirator& aspirator, Transform& position) {
  // Each catch of a heavier enemy tears off 0.12, and one at mass 1 or below is swallowed whole.
  // From 1.3 the mass goes to 1.18, 1.06 and 0.94, and the fourth catch takes the enemy.
  if (_mass <= 1.0f) {
    // Must precede RemoveSelf(), which clears _isAlive; without that flag no body is made. The
    // enemy is only deactivated, so the body can still report it on arrival.
    CreateDeadUnitAspirated(aspirator, position);
    RemoveSelf();
    return;
  }
  FatCell::Create(*this, aspirator, position);
  ShrinkSize(kCatchMass);
}

// A missing ragdoll template costs the throw, not the death.
void Enemy::DieByBullet(const glm::vec3& velocity) {
  if (!_isAlive) return;
  if (DeadEnemyUnitRagdoll* ragdoll = CreateRagdoll()) {
    const float side = Random::Range(0, 10) < 5 ? kHitSide : -kHitSide;
    // The lift leans to one side: 9500 up and 2850 to the left or right, on top of 300 times the
    // bullet's velocity.
    ragdoll->AddImpact(velocity * kHitSpeedForce + glm::vec3(side, 1.0f, 0.0f) * kHitLiftForce);
  }
  App::Libs::GameSound::Play(App::Libs::SoundIds::Kill);
  RemoveSelf();
}

void Enemy::AddExplosion(const glm::vec3& origin) {
  if (!_isAlive) return;
  if (DeadEnemyUnitRagdoll* ragdoll = CreateRagdoll()) ragdoll->AddExplosion(kExplosionForce, origin, kExplosionRadius);
  App::Libs::GameSound::Play(App::Libs::SoundIds::Kill);
  RemoveSelf();
}

DeadEnemyUnitRagdoll* Enemy::CreateRagdoll() {
  if (!_isAlive) return nullptr;
  return DeadEnemyUnitRagdoll::Create(*this, _axis ? *_axis : transform());
}

DeadEnemyUnitAspirated* Enemy::CreateDeadUnitAspirated(Libs::IAspirator& aspirator, Transform& position) {
  if (!_isAlive) return nullptr;
  return DeadEnemyUnitAspirated::Create(*this, aspirator, position);
}

void Enemy::RemoveSelf() {
  gameObject().SetActive(false);
  UncheckAliveFlag();
}

void Enemy::UncheckAliveFlag() {
  if (!_isAlive) return;
  // Cleared before the event is raised, so a listener that calls back in cannot raise Dead a
  // second time.
  _isAlive = false;
  _state = State::Hidden;
  _enemyEvent.Invoke(this, EventKind::Dead);
}

// Used for a fall: the ragdoll gets no impact and no sound is played. The ragdoll comes first
// because it needs _isAlive.
void Enemy::Die() {
  CreateRagdoll();
  RemoveSelf();
}

void Enemy::DisableNavigation() {
  if (_agent) _agent->SetEnabled(false);
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
}

void Enemy::SetAgentEnable(bool enable) {
  if (_agent) _agent->SetEnabled(enable);
}

void Enemy::ShrinkSize(float rate) {
  // The order matters: scale and speed follow from the new mass, and the animation speed reads the
  // agent's new speed through Speed().
  SetMass(_mass - rate);
  UpdateScaleByMass(_mass);
  if (_agent) _agent->SetSpeed(GetSpeedByMass(_mass));
  UpdateAnimationSpeed(Speed(), _mass);
}

void Enemy::UpdateScaleByMass(float mass) {
  // Rounds up to half steps, so the figure shrinks in jumps: masses 1.3 and 1.06 both give 1.5,
  // and 0.94 gives 1.0. It scales _axis, leaving the object's own scale to the appearing routine.
  if (_axis) _axis->SetLocalScale(glm::vec3(std::ceil(2.0f * mass) / 2.0f));
}

float Enemy::GetSpeedByMass(float mass) const {
  const size_t normal = static_cast<size_t>(EnemyKind::Normal);
  // At full mass this is the kind's own speed, and it moves in a straight line toward the Normal
  // speed as mass is lost. With a Normal speed of 2 and an own speed of 1, half the mass gives
  // 1.5.
  return Speeds[normal] + mass / Masses[KindIndex()] * (Speeds[KindIndex()] - Speeds[normal]);
}

void Enemy::SetScale(float scale) { transform().SetLocalScale(glm::vec3(scale)); }

Routine Enemy::DoImpactShock(glm::vec3 direction, float force, float duration) {
  // A hit during a running knock-back is ignored, so two routines never switch the agent and the
  // body against each other.
  if (_doingImpact || !_rigidbody) co_return;
  _doingImpact = true;
  // Only a chase resumes: an enemy still waiting for its group to run would walk to its initial
  // zero destination instead.
  const bool wasWalking = _agent && _agent->enabled();
  _rigidbody->SetIsKinematic(false);
  _rigidbody->SetConstraints(RigidbodyConstraints::FreezeRotation);
  _rigidbody->AddForce(direction * force);
  if (_agent) _agent->SetEnabled(false);
  co_await Seconds(duration);
  // With ground within 1 unit below, the enemy becomes kinematic again and may resume its walk.
  // Otherwise it stays under physics and falls, until UpdateObject() finds it below the death
  // height.
  if (Physics::Raycast(_rigidbody->position(), glm::vec3(0.0f, -1.0f, 0.0f), 1.0f)) {
    _rigidbody->SetIsKinematic(true);
    if (wasWalking && _mode == ActionMode::Movable) {
      _agent->SetEnabled(true);
      SetDestination(_latestDestination);
    }
  }
  _doingImpact = false;
}

// Only a runner coming from the enemy's +Z side (within 60 degrees) is pushed, along that heading.
void Enemy::OnCollisionEnter(Collision& collision) {
  GameObject& other = collision.gameObject();
  if (!other.CompareTag(ConstValue::Tags::PlayerUnit) || !_rigidbody) return;
  auto* player = other.GetComponent<IRunner>();
  if (!player) return;
  const float heading = Quillbase::Extensions::GetRelativeAngle(*_rigidbody, player->RunnerTransform().position());
  if (std::abs(heading) >= 60.0f) return;
  // The push grows with the enemy's mass: at mass 3 it is three times that at mass 1.
  player->AddImpact(Quillbase::Extensions::HeadingDirection(heading) * _mass);
}

void Enemy::OnTriggerEnter(Collider& other) {
  if (!_isAlive || !other.CompareTag(ConstValue::Tags::Bullet)) return;
  const IBullet* bullet = other.gameObject().GetComponentInParent<IBullet>();
  if (!bullet) return;
  const Rigidbody* body = other.attachedRigidbody();
  const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
  // A third of the power, rounded up: 1 to 3 give 1, 4 to 6 give 2. It must reach the mass rounded
  // up to kill, so at mass 1.3 a power of 3 knocks back and 4 kills.
  const int strength = (static_cast<int>(bullet->Power()) + 2) / 3;
  if (strength < static_cast<int>(std::ceil(_mass))) {
    App::Libs::GameSound::PlayHit(_mass);
    StartRoutine(DoImpactShock(DirectionOf(velocity), kKnockBackForce, kKnockBackSeconds));
  } else {
    DieByBullet(velocity);
  }
}

// Keeps the physics body's mass in step with _mass, which the rules here read and which works
// without a body.
void Enemy::SetMass(float mass) {
  _mass = mass;
  if (_rigidbody) _rigidbody->SetMass(mass);
}

void Enemy::SetColliderEnabled(bool enabled) {
  if (_collider) _collider->SetEnabled(enabled);
}

// State such as _mass, _state and _isAlive is not registered here; Start() and the methods above
// set it.
void Enemy::Describe(TypeBuilder<Enemy>& t) {
  t.Field("_mode", &Enemy::_mode)
      .Field("_agent", &Enemy::_agent)
      .Field("_rigidbody", &Enemy::_rigidbody)
      .Field("_collider", &Enemy::_collider)
      .Field("_animator", &Enemy::_animator)
      .Field("_axis", &Enemy::_axis)
      .Field("_updateDestinationCycle", &Enemy::_updateDestinationCycle)
      .Field("_recastDuration", &Enemy::_recastDuration)
      .Field("_muzzle", &Enemy::_muzzle)
      .Field("_kind", &Enemy::_kind);
}

}  // namespace App::GameScene::Entities
