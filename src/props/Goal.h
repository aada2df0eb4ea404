#pragma once
// The goal that layouts place at the end of the course. It listens to its zone but changes
// nothing: the runner itself notices entering the trigger tagged "Goal".
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/ZoneEventKind.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Libs::StageZones {
class StageZone;
}

namespace App::GameScene::Entities {

class Goal final : public Behaviour {
 public:
  void Start() override;

  static void Describe(TypeBuilder<Goal>& t);

 private:
  static void OnGroupEvent(Libs::StageZones::StageZone* zone, Libs::StageZones::ZoneEventKind kind);

  Ref<Libs::StageZones::StageZone> _triggerGroup;
};

}  // namespace App::GameScene::Entities
