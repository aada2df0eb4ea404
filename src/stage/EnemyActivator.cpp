/*
 * Passes the start on to its group, then switches its own object off.
 */
#include "stage/EnemyActivator.h"

#include "platform/assets/TypeRegistry.h"
#include "stage/EnemyGroup.h"

namespace App::GameScene::Libs::StageZones {

void EnemyActivator::Activate() {
  EnemyGroup* group = _group.get();
  // Without a group, or with one already active, the volume stays on.
  if (!group || group->IsActive()) return;
  group->Activate();
  gameObject().SetActive(false);
}

void EnemyActivator::Describe(TypeBuilder<EnemyActivator>& t) {
  t.Field("_group", &EnemyActivator::_group).Field("_mode", &EnemyActivator::_mode);
}

}  // namespace App::GameScene::Libs::StageZones
