#include "enemies/EnemyTypes.h"

#include "enemies/DeadEnemyUnitRagdoll.h"
#include "enemies/Enemy.h"
#include "platform/assets/TypeRegistry.h"

void RegisterEnemyTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<App::GameScene::Entities::Enemy>("Enemy");
  registry.Add<App::GameScene::Entities::DeadEnemyUnitRagdoll>("DeadEnemyUnitRagdoll");
}
