/*
 * Ties the type names used in data to their C++ classes and adds the stage layout check. It has to
 * run before stage data is loaded.
 */
#include "stage/StageTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "stage/EnemyActivator.h"
#include "stage/EnemyGroup.h"
#include "stage/FallingBoard.h"
#include "game_common/Hint.h"
#include "stage/HintSign.h"
#include "stage/LayoutLimits.h"
#include "stage/NavMeshBuilder.h"
#include "stage/Stage.h"
#include "stage/StageColorConfig.h"
#include "stage/StageZone.h"

void RegisterStageTypes() {
  using namespace App::GameScene;
  TypeRegistry& types = TypeRegistry::Instance();
  types.Add<Entities::Stage>("Stage");
  types.Add<Entities::StageColorConfig>("StageColorConfig");
  types.Add<Libs::NavMeshBuilder>("NavMeshBuilder");
  // LayoutLimits looks for zones by this same string, so the two must change together.
  types.Add<Libs::StageZones::StageZone>("StageZone");
  types.Add<Libs::StageZones::EnemyGroup>("EnemyGroup");
  types.Add<Libs::StageZones::EnemyActivator>("EnemyActivator");
  types.Add<Entities::FallingBoard>("FallingBoard");
  // Adds a rule for prefabs under Prefabs/Stages/, not a type.
  Libs::LayoutLimits::Register();
  types.Add<Entities::HintSign>("HintSign");
  Entities::Hint::Register();
}
