#pragma once
// One trigger volume of the intake in front of the runner. It catches what enters it by tag
// (enemies, props, enemy bullets) by starting that thing's own suction effect toward its
// receiver; heavy enemies that stay in it are caught again every half second. Only an area whose
// colliders are on can catch; its suction effect keeps playing until shortly after the last catch.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
class ParticleSystem;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class IAspirator;
}

namespace App::GameScene::Entities {

class Enemy;
class EnemyBullet;
class Obstacle;

class AspirationArea final : public Behaviour {
 public:
  // Pause after an enemy is caught before a heavy enemy staying in the area is caught again.
  static constexpr float VacuumRecastSeconds = 0.5f;

  // Keeps the receiver of what this area catches, stops the effect, resets the timers and gathers
  // the colliders on this object. The receiver must outlive the area (it owns it).
  void Initialize(Libs::IAspirator& aspirator);

  bool IsEnabled() const { return _isEnabled; }
  // The flag alone; Enable switches the colliders.
  void SetIsEnabled(bool isEnabled) { _isEnabled = isEnabled; }
  bool IsVacuuming() const { return _isPlayingEffect; }
  // Switches every gathered collider, unless the area already is in that state.
  void Enable(bool enable);

  // A living enemy starts its suction effect (swallowed whole, or shedding fat cells when heavy).
  void VacuumEnemy(Enemy& enemy);
  // The prop decides whether it can be swallowed; the suction effect plays either way.
  void VacuumObstacle(Obstacle& obstacle);
  void VacuumEnemyBullet(EnemyBullet& bullet);
  // Starts the suction particles if they are off and keeps them on for another half second.
  void PlayEffect();
  // What is still flying into this area (swallowed bodies, enemy bullets) moves to `successor`,
  // so switching to a wider area does not freeze it on the way and lose its unit.
  void HandOverCatches(AspirationArea& successor);

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void Describe(TypeBuilder<AspirationArea>& t);

 private:
  bool HasReceiver();

  Ref<ParticleSystem> _particleSystem;
  bool _isEnabled = true;  // the template's colliders come switched on
  bool _isPlayingEffect = false;
  float _effectTime = 0.0f;
  std::vector<Ref<Collider>> _colliders;
  std::vector<Ref<Transform>> _ownChildren;  // the authored ones, which stay
  float _vacuumRecast = 0.0f;  // one timer for the whole area, whichever heavy enemy stays
  Libs::IAspirator* _aspirator = nullptr;
  bool _reportedNoReceiver = false;
};

}  // namespace App::GameScene::Entities
