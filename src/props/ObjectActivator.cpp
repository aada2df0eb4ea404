/*
 * Start gathers the IActivatable components below this object and deactivates them. An
 * OnDeactivate zone event starts a routine that waits out the delay, activates what is left in the
 * list and empties it. The list is filled only in Start, so an earlier event finds nothing to
 * activate.
 */
#include "props/ObjectActivator.h"

#include "platform/assets/TypeRegistry.h"
#include "props/IActivatable.h"
#include "stage/StageZone.h"

namespace App::GameScene::Libs {

using StageZones::StageZone;
using StageZones::ZoneEventKind;

void ObjectActivator::Start() {
  _activatables.clear();
  for (IActivatable* activatable : GetComponentsInChildren<IActivatable>()) {
    // IActivatable is not a Component, so the reference holds the component side and later casts
    // cross back to the interface.
    _activatables.emplace_back(dynamic_cast<Component*>(activatable));
  }
  for (const Ref<Component>& component : _activatables) dynamic_cast<IActivatable&>(*component).Deactivate();
}

void ObjectActivator::OnGroupEvent(StageZone* /*zone*/, ZoneEventKind kind) {
  if (kind == ZoneEventKind::OnDeactivate) StartRoutine(DoActivate());
}

// Dropping the list makes a second cleared zone find nothing to bring back.
Routine ObjectActivator::DoActivate() {
  if (_deplay > 0.0f) co_await Seconds(_deplay);
  for (const Ref<Component>& component : _activatables) {
    // An object may have been destroyed since Start, so the reference is tested before it is
    // dereferenced.
    if (component) dynamic_cast<IActivatable&>(*component).Activate();
  }
  _activatables.clear();
}

void ObjectActivator::Describe(TypeBuilder<ObjectActivator>& t) {
  t.Field("_stageBlocks", &ObjectActivator::_stageBlocks)
      .Field("_deplay", &ObjectActivator::_deplay)
      .Method("OnGroupEvent", &ObjectActivator::OnGroupEvent);
}

}  // namespace App::GameScene::Libs
