#include "props/GimmickVacuumMachine.h"

#include "platform/assets/TypeRegistry.h"
#include "player/AspirationArea.h"

namespace App::GameScene::Entities {

// The area stays shut until a switch starts the machine.
void GimmickVacuumMachine::Start() {
  _done = false;
  if (!_aspirationArea) return;  // a machine made in code; the loader refuses a file without one
  _aspirationArea->Initialize(*this);
  _aspirationArea->Enable(false);
}

void GimmickVacuumMachine::OnSwitchPushed() {
  if (_done) return;
  // Set before the routine starts, so a push during the wait is ignored too. IsDone() therefore
  // means started, not finished.
  _done = true;
  StartRoutine(DoSuck());
}

Routine GimmickVacuumMachine::DoSuck() {
  if (_aspirationArea) _aspirationArea->Enable(true);
  co_await Seconds(_lifeTime);
  // Tested again because the area may have gone during the wait.
  if (_aspirationArea) _aspirationArea->Enable(false);
}

void GimmickVacuumMachine::Describe(TypeBuilder<GimmickVacuumMachine>& t) {
  t.Field("_lifeTime", &GimmickVacuumMachine::_lifeTime)
      .Field("_aspirationArea", &GimmickVacuumMachine::_aspirationArea)
      .Required()
      .Method("OnSwitchPushed", &GimmickVacuumMachine::OnSwitchPushed);
}

}  // namespace App::GameScene::Entities
