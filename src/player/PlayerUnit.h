#pragma once
// The runner the user steers with one finger: moves and turns through the physics simulation,
// switches its intake on while steering, fires what its bag holds (or a bomb, once a bomb prop was
// swallowed), and dies below the course. It receives everything its intake swallows.
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "game_common/BulletPower.h"
#include "player/Direction.h"
#include "game_common/IAspirator.h"
#include "game_common/IRunner.h"
#include "player/VacuumEventKind.h"

class Animator;
class Rigidbody;
class ParticleSystem;
class Transform;
class Collider;
class Prefab;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class IBullet;
class Bag;
class AspirationArea;
class Bullet;
class Bomb;

class PlayerUnit final : public Behaviour, public Libs::IAspirator, public IRunner {
 public:
  using BulletPowerObserver = ::Event<Libs::BulletPower>;
  using CreateBulletEvent = ::Event<IBullet*>;

  static constexpr const char* PrefabPath = "Prefabs/Humans/PlayerUnit";  // the template Create() makes
  static constexpr float DefaultVelocityModifier = 0.13f;
  static constexpr float DefaultVacuumingVelocityModifier = 1.0f;
  static constexpr float MaxRotationAngle = 15.0f;
  // Shared by every unit and kept across scene loads; the debug panel tunes them.
  static float VelocityModifier;
  static float VacuumingVelocityModifier;

  // Instantiates "Prefabs/Humans/PlayerUnit"; null (logged) when the template is missing or broken.
  static PlayerUnit* Create();

  Transform* Aspirator() const;
  BulletPowerObserver& PowerObserver() { return _observer; }
  CreateBulletEvent& OnCreateBullet() { return _onCreateBullet; }
  Libs::VacuumEvent& Event() { return _vacuumEvent; }

  bool IsValid() const { return _isValid; }
  void SetIsValid(bool isValid) { _isValid = isValid; }
  bool IsAlive() const { return _isAlive; }
  void SetIsAlive(bool isAlive) { _isAlive = isAlive; }
  bool IsInGoal() const { return _isInGoal; }
  void SetIsInGoal(bool isInGoal) { _isInGoal = isInGoal; }

  // Copies the world position and rotation of `pos`.
  void SetPosition(const Transform& pos);
  void Run();
  void Stop();
  void Dance();
  // One physics step of turning toward and moving along the gesture.
  void Move(const Libs::Direction& dir);
  void AddImpact(const glm::vec3& direction) override;
  Transform& RunnerTransform() override { return transform(); }

  // What the intake swallowed arrives here: units into the bag and a buzz; a prop also applies its
  // kind and raises Event() with it.
  void Vacuum(Enemy& enemy) override;
  void Vacuum(EnemyBullet& bullet) override;
  void Vacuum(Obstacle& obstacle) override;
  void Vacuum(FatCell& fatCell) override;
  // Into the bag; PowerObserver hears the resulting power, changed or not.
  void AddBagAmount(int qt);
  // Fires everything in the bag, as a bomb when one is armed; nothing with an empty bag.
  void Shoot();
  Bullet* Fire(Libs::BulletPower power);
  // Drops a bomb just ahead of the unit; `amount` sets its blast radius.
  Bomb* CreateBomb(int amount);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<PlayerUnit>& t);

 private:
  void ReportMissingReferences() const;
  void SwallowUnits(int qt, const char* sound);
  // In the goal for good; the goal the volume belongs to celebrates.
  void ReachGoal(Collider& volume);
  // The effect of a swallowed prop; returns the event kind to raise.
  Libs::VacuumEventKind ApplyObstacle(const Obstacle& obstacle);

  Ref<Animator> _animator;
  Ref<Rigidbody> _rigidbody;
  Ref<Bag> _bag;
  Ref<AspirationArea> _aspirationArea;
  Ref<Transform> _aspirator;
  std::shared_ptr<Prefab> _bulletPrefab;  // a template carrying a Bullet
  Ref<ParticleSystem> _shotEffect;

  BulletPowerObserver _observer;
  CreateBulletEvent _onCreateBullet;
  Libs::VacuumEvent _vacuumEvent;
  bool _isValid = false;
  bool _isAlive = false;
  bool _isInGoal = false;
  bool _hasBomb = false;
  Libs::BulletPower _currentPower = Libs::BulletPower::None;
  bool _isRunning = false;
};

}  // namespace App::GameScene::Entities
