#include "props/Goal.h"

#include "platform/assets/TypeRegistry.h"
#include "stage/StageZone.h"

namespace App::GameScene::Entities {

using Libs::StageZones::StageZone;
using Libs::StageZones::ZoneEventKind;

void Goal::Start() {
  if (_triggerGroup) _triggerGroup->Event().AddListener(&Goal::OnGroupEvent);
}

void Goal::OnGroupEvent(StageZone* /*zone*/, ZoneEventKind /*kind*/) {}

void Goal::Describe(TypeBuilder<Goal>& t) { t.Field("_triggerGroup", &Goal::_triggerGroup); }

}  // namespace App::GameScene::Entities
