/*
 * Enters the props' component types into the type registry, each under the string by which data
 * files ask for it. The strings are independent of the C++ names, so a class can be renamed
 * freely, but changing a string cuts off the layouts that use it. Order matters where a type
 * builds on another, as Coin does on Obstacle.
 */
#include "props/PropTypes.h"

#include "game_common/Hint.h"
#include "platform/assets/TypeRegistry.h"
#include "props/Barricade.h"
#include "props/Bridge.h"
#include "props/Coin.h"
#include "props/CoursePiece.h"
#include "props/Garbage.h"
#include "props/GimmickBullet.h"
#include "props/GimmickGate.h"
#include "props/GimmickSwitch.h"
#include "props/GimmickVacuumMachine.h"
#include "props/Goal.h"
#include "props/ObjectActivator.h"
#include "props/Obstacle.h"
#include "props/ParticleEffect.h"
#include "props/RespawnArea.h"
#include "props/WatchTower.h"
#include "props/WatchTowerFloor.h"
#include "props/WatchTowerLarge.h"
#include "props/WatchTowerLink.h"

void RegisterPropTypes() {
  using namespace App::GameScene;
  TypeRegistry& types = TypeRegistry::Instance();
  App::GameScene::Entities::Hint::Register();  // the props' and set pieces' templates carry hints
  types.Add<Entities::Obstacle>("Obstacle");
  types.Add<Entities::Coin>("Coin");  // after its base, whose fields it takes over
  types.Add<Entities::Garbage>("Garbage");
  types.Add<Entities::Bridge>("Bridge");
  types.Add<Entities::Goal>("Goal");
  types.Add<Entities::RespawnArea>("RespawnArea");
  types.Add<Libs::ObjectActivator>("ObjectActivator");
  // Spelled from App because a bare Libs here means App::GameScene::Libs, where ObjectActivator
  // lives and this type does not.
  types.Add<App::Libs::ParticleEffect>("ParticleEffect");
  types.Add<Entities::WatchTower>("WatchTower");
  types.Add<Entities::WatchTowerFloor>("WatchTowerFloor");
  types.Add<Entities::WatchTowerLarge>("WatchTowerLarge");
  types.Add<Entities::WatchTowerLink>("WatchTowerLink");
  types.Add<Entities::GimmickSwitch>("GimmickSwitch");
  types.Add<Entities::GimmickGate>("GimmickGate");
  types.Add<Entities::GimmickBullet>("GimmickBullet");
  types.Add<Entities::GimmickVacuumMachine>("GimmickVacuumMachine");
  types.Add<Entities::CoursePiece>("CoursePiece");
  types.Add<Entities::Barricade>("Barricade");
}
