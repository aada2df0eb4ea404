/*
 * Ties each component class to the name under which templates refer to it, in the one shared
 * registry. It has to run before a template using these names is loaded, and a name changed here
 * must change in the data too.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/AnimationEventTrigger.h"
#include "enemies/DeadEnemyUnitAspirated.h"
#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/DeadPlayerUnit.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/FatCell.h"
#include "game_common/Hint.h"
#include "platform/assets/TypeRegistry.h"

void RegisterEnemyTypes() {
  using namespace App::GameScene::Entities;
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<Enemy>("Enemy");
  registry.Add<DeadEnemyUnitRagdoll>("DeadEnemyUnitRagdoll");
  registry.Add<DeadEnemyUnitAspirated>("DeadEnemyUnitAspirated");
  registry.Add<FatCell>("FatCell");
  registry.Add<EnemyBullet>("EnemyBullet");
  registry.Add<DeadPlayerUnit>("DeadPlayerUnit");
  registry.Add<App::Libs::AnimationEventTrigger>("AnimationEventTrigger");
  App::GameScene::Entities::Hint::Register();  // the heavy kinds' templates carry hints
}
