#pragma once
// Hides the activatable objects beneath it when the stage starts and brings them into play, once,
// `_deplay` seconds after a zone it is wired to (in the layout) is cleared.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/ZoneEventKind.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Libs::StageZones {
class StageZone;
}

namespace App::GameScene::Libs {

class ObjectActivator final : public Behaviour {
 public:
  void Start() override;
  // Wired to a zone's event; only OnDeactivate counts.
  void OnGroupEvent(StageZones::StageZone* zone, StageZones::ZoneEventKind kind);

  static void Describe(TypeBuilder<ObjectActivator>& t);

 private:
  Routine DoActivate();

  std::vector<Ref<StageZones::StageZone>> _stageBlocks;  // the wiring lives on the zones' events
  float _deplay = 0.0f;
  std::vector<Ref<Component>> _activatables;  // each one an IActivatable
};

}  // namespace App::GameScene::Libs
