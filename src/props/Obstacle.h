#pragma once
// A prop of the course that the intake can swallow: ammunition, an expander, a bomb or a coin.
// Swallowed, it is pulled into the player's intake point, shrinking and tumbling, and only then
// tells the swallower what it got. A prop that falls off the course is removed. OnDestroyEvent()
// is raised once when the prop leaves play, either way.
#include "game_common/BulletPower.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Collider;
class NavMeshObstacle;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class IAspirator;
}

namespace App::GameScene::Entities {

class Obstacle : public Behaviour {
 public:
  enum class ObstacleKind { Ammo = 0, Expander = 1, Bomb = 2, Coin = 3 };
  using DestroyEvent = ::Event<>;

  ObstacleKind Kind() const { return _kind; }
  // For ammunition, the amount it gives in bullet-power steps.
  Libs::BulletPower AmmoQt() const { return _ammoQt; }
  DestroyEvent& OnDestroyEvent() { return _onDestroyEvent; }
  bool IsBomb() const { return _kind == ObstacleKind::Bomb; }
  bool IsAlive() const { return _isAlive; }

  // Activates the prop; a respawned one drops in from 3 units above, growing from nothing.
  void Initialize(bool respawn);
  // Starts the swallow; ignored by a prop that is not vacuumable or is already being swallowed.
  void StartVacuumEffect(Libs::IAspirator& aspirator);

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<Obstacle>& t);

 protected:
  // The per-frame step of a live prop.
  virtual void UpdateInner();

 private:
  Routine DoAppear();
  Routine DoVacuum(Libs::IAspirator& aspirator);
  void Leave();

  ObstacleKind _kind = ObstacleKind::Ammo;
  bool _isVacuumable = true;
  Libs::BulletPower _ammoQt = Libs::BulletPower::Maximum;
  Ref<NavMeshObstacle> _obstacle;
  Ref<Rigidbody> _rigidbody;
  Ref<Collider> _collider;
  DestroyEvent _onDestroyEvent;
  bool _isAlive = false;
  int _mask = 0;
};

}  // namespace App::GameScene::Entities

NOZZLE_ENUM_NAMES(App::GameScene::Entities::Obstacle::ObstacleKind,
                  {App::GameScene::Entities::Obstacle::ObstacleKind::Ammo, "Ammo"},
                  {App::GameScene::Entities::Obstacle::ObstacleKind::Expander, "Expander"},
                  {App::GameScene::Entities::Obstacle::ObstacleKind::Bomb, "Bomb"},
                  {App::GameScene::Entities::Obstacle::ObstacleKind::Coin, "Coin"});
