/*
 * Starts one coroutine with the scene, and its waits space out the shots and the runner's moves.
 * The actors are references registered in Describe. An unset one skips its own steps while the
 * waits still run, so the later steps keep their times. Each shot is a new instance of the bullet
 * prefab.
 */
#include "SetPieceShowcase.h"

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"

using App::GameScene::Libs::BulletPower;

void SetPieceShowcase::Start() { StartRoutine(Direct()); }

// Times in seconds of the scene: the board falls about 1.5 s after the runner steps on it.
Routine SetPieceShowcase::Direct() {
  // The waits add up: steps come at 0.5, 1.5, 2.5, 4.0 and 5.5 s. The runner is on the board from
  // 1.5 s and leaves for the switch at 4.0 s, after the board's fall at about 3.0 s.
  co_await Seconds(0.5f);
  if (_smallTower) Shoot(BulletPower::Low, *_smallTower);
  co_await Seconds(1.0f);
  if (_smallTower) Shoot(BulletPower::Medium, *_smallTower);
  if (_board) StepOnto(*_board);
  co_await Seconds(1.0f);
  if (_largeTower) Shoot(BulletPower::High, *_largeTower);
  co_await Seconds(1.5f);
  if (_largeTower) Shoot(BulletPower::High, *_largeTower);
  if (_switch) StepOnto(*_switch);
  co_await Seconds(1.5f);
  if (_largeTower) Shoot(BulletPower::Maximum, *_largeTower);
}

void SetPieceShowcase::Shoot(BulletPower power, const Transform& target) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("Prefabs/Props/Bullet");
  GameObject* shot = prefab ? Instantiate(*prefab) : nullptr;
  auto* bullet = shot ? shot->GetComponent<App::GameScene::Entities::Bullet>() : nullptr;
  if (!bullet) {
    Debug::LogError("SetPieceShowcase: the shot template Prefabs/Props/Bullet is missing");
    return;
  }
  // For a tower at (0, 0, 20) the shot starts at (0, 1, 13) and flies along +z.
  bullet->Initialize(target.position() + glm::vec3(0.0f, 1.0f, -7.0f), glm::vec3(0.0f, 0.0f, 1.0f), power);
}

void SetPieceShowcase::StepOnto(const Transform& place) {
  if (_runner) _runner->transform().SetPosition(place.position());
}

void SetPieceShowcase::Describe(TypeBuilder<SetPieceShowcase>& t) {
  t.Field("_runner", &SetPieceShowcase::_runner)
      .Field("_board", &SetPieceShowcase::_board)
      .Field("_switch", &SetPieceShowcase::_switch)
      .Field("_smallTower", &SetPieceShowcase::_smallTower)
      .Field("_largeTower", &SetPieceShowcase::_largeTower);
}

void RegisterSetPieceShowcaseTypes() { TypeRegistry::Instance().Add<SetPieceShowcase>("SetPieceShowcase"); }
