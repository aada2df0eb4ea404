#pragma once
// One enemy figure of a stage. Its group shows it (it rises out of the ground) and later runs it
// (it walks after the player, stands and faces it, or shoots at it). Its zone's dispatcher updates
// it each frame through UpdateObject; it has no Update of its own. A player's bullet kills it or
// knocks it back by the bullet's power against its mass; the intake swallows it whole, or tears
// fat cells off it while it is heavy. Every death raises Event() with Dead, once.
#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "enemies/IDestination.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "game_common/IUpdatable.h"

class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class IAspirator;
}

namespace App::GameScene::Entities {

class DeadEnemyUnitAspirated;
class DeadEnemyUnitRagdoll;

class Enemy final : public Behaviour, public Libs::UpdateDispatchers::IUpdatable {
 public:
  enum class EnemyKind { Normal = 0, Large = 1, Fast = 2, ExtraLarge = 3, Shooter = 4 };
  enum class ActionMode { Movable = 0, Stay = 1 };
  enum class State { Hidden = 0, Appearing = 1, Visible = 2 };
  enum class EventKind { Dead = 0, ChangeModeToMove = 1 };
  using EnemyEvent = ::Event<Enemy*, EventKind>;

  // Indexed by EnemyKind.
  static constexpr std::array<float, 5> Masses{1.0f, 2.0f, 1.0f, 10.0f, 1.0f};
  static constexpr std::array<float, 5> Speeds{1.0f, 0.8f, 6.0f, 0.5f, 1.0f};
  // Facing -Z, toward the oncoming runner.
  static const glm::quat DefaultRotation;

  ActionMode Mode() const { return _mode; }
  bool IsNormalSize() const { return _kind == EnemyKind::Normal; }
  EnemyKind Kind() const { return _kind; }
  EnemyEvent& Event() { return _enemyEvent; }
  bool IsAlive() const { return _isAlive; }
  bool IsVisible() const { return _state != State::Hidden; }
  State CurrentState() const { return _state; }
  float Speed() const;
  float Mass() const { return _mass; }
  glm::vec3 LatestDestination() const { return _latestDestination; }
  Libs::Destinations::IDestination* Strategy() const { return _chaseStrategy.get(); }

  // Show: rise out of the ground (living enemies only). Hide: Hidden and inactive.
  void Show(bool show);
  // Rises first when hidden; then starts walking (or, in Stay mode, only its animation).
  void Run();
  // Remembered for a resumed chase; handed to the agent only while it walks.
  void SetDestination(const glm::vec3& position);
  void EnableNavMeshAgent();
  void UpdateAnimationSpeed(float moveSpeed, float mass);
  void UpdateObject() override;
  // From Stay to Movable: starts walking and raises ChangeModeToMove.
  void ChangeMode(ActionMode mode);
  // Caught by the intake area `position`: swallowed whole at mass 1 or less (its body flies into
  // the nozzle and reports it to `aspirator`), otherwise three fat cells and 0.12 of mass less.
  void StartVacuumEffect(Libs::IAspirator& aspirator, Transform& position);
  // Dies thrown along `velocity`, a little to one side.
  void DieByBullet(const glm::vec3& velocity);
  // Dies thrown away from the blast at `origin`.
  void AddExplosion(const glm::vec3& origin);
  // The body left behind, placed like this enemy at its body node's scale; null once dead.
  DeadEnemyUnitRagdoll* CreateRagdoll();
  // The swallowed body flying into `position`; null once dead.
  DeadEnemyUnitAspirated* CreateDeadUnitAspirated(Libs::IAspirator& aspirator, Transform& position);
  void RemoveSelf();
  void UncheckAliveFlag();
  void Die();
  // Lets the enemy fall with the ground it stands on.
  void DisableNavigation();
  void SetAgentEnable(bool enable);
  // Turns about the vertical to face the player at its own height.
  void LookAtPlayer();
  // An enemy bullet from the muzzle, homing on `player`.
  void Shoot(Transform& player);

  // Lighter, smaller and closer to normal speed by `rate` of mass.
  void ShrinkSize(float rate);
  // The body node's scale: the mass rounded up to the next half.
  void UpdateScaleByMass(float mass);
  float GetSpeedByMass(float mass) const;
  void SetScale(float scale);
  // A knock-back routine: start it on this enemy. After `duration` a walking enemy that still
  // stands on something resumes its chase; one knocked off the course keeps falling. A second
  // knock-back meanwhile does nothing.
  Routine DoImpactShock(glm::vec3 direction, float force, float duration);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
  // A player's bullet: kills when its strength reaches the mass rounded up, else knocks back.
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<Enemy>& t);

 private:
  static constexpr float kAppearScale = 0.6f;
  static constexpr glm::vec3 kAppearOffset{0.0f, -4.0f, 0.0f};

  bool SetupAppearing(float initialScale, const glm::vec3& offset, glm::vec3& orgPosition);
  Routine DoAppear(float scale, glm::vec3 orgPosition, glm::vec3 offset);
  Routine DoAppearAndRun(float scale, glm::vec3 orgPosition, glm::vec3 offset);
  void DoRun();
  void SetMass(float mass);
  void SetColliderEnabled(bool enabled);
  std::unique_ptr<Libs::Destinations::IDestination> CreateStrategy() const;
  size_t KindIndex() const { return static_cast<size_t>(_kind); }

  ActionMode _mode = ActionMode::Movable;
  Ref<NavMeshAgent> _agent;
  Ref<Rigidbody> _rigidbody;
  Ref<Collider> _collider;
  Ref<Animator> _animator;
  Ref<Transform> _axis;
  int _updateDestinationCycle = 5;
  float _recastDuration = 3.0f;
  Ref<Transform> _muzzle;
  EnemyKind _kind = EnemyKind::Normal;

  EnemyEvent _enemyEvent;
  bool _isAlive = true;
  State _state = State::Hidden;
  float _mass = 1.0f;
  bool _enableNavMeshAgentAfterAppear = false;
  std::unique_ptr<Libs::Destinations::IDestination> _chaseStrategy;
  glm::vec3 _latestDestination{0.0f};
  bool _doingImpact = false;
};

}  // namespace App::GameScene::Entities

NOZZLE_ENUM_NAMES(App::GameScene::Entities::Enemy::EnemyKind,
                  {App::GameScene::Entities::Enemy::EnemyKind::Normal, "Normal"},
                  {App::GameScene::Entities::Enemy::EnemyKind::Large, "Large"},
                  {App::GameScene::Entities::Enemy::EnemyKind::Fast, "Fast"},
                  {App::GameScene::Entities::Enemy::EnemyKind::ExtraLarge, "ExtraLarge"},
                  {App::GameScene::Entities::Enemy::EnemyKind::Shooter, "Shooter"});
NOZZLE_ENUM_NAMES(App::GameScene::Entities::Enemy::ActionMode,
                  {App::GameScene::Entities::Enemy::ActionMode::Movable, "Movable"},
                  {App::GameScene::Entities::Enemy::ActionMode::Stay, "Stay"});
