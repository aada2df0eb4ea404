#pragma once
// The goal that layouts place at the end of the course. It listens to its zone but changes
// nothing on the course: the runner itself notices entering the trigger tagged "Goal" and tells
// the goal, which celebrates once with its confetti (a template burst above the goal line).
//   {"type": "Goal", "_confetti": {"asset": "Prefabs/Props/GoalConfetti"}}
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/ZoneEventKind.h"

class Prefab;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs::StageZones {
class StageZone;
}

namespace App::GameScene::Entities {

class Goal final : public Behaviour {
 public:
  void Start() override;

  // The runner has reached the goal: the first call bursts the confetti, later ones do nothing.
  void OnRunnerReached();
  bool HasCelebrated() const { return _hasCelebrated; }

  static void Describe(TypeBuilder<Goal>& t);

 private:
  static void OnGroupEvent(Libs::StageZones::StageZone* zone, Libs::StageZones::ZoneEventKind kind);

  Ref<Libs::StageZones::StageZone> _triggerGroup;
  std::shared_ptr<Prefab> _confetti;
  bool _hasCelebrated = false;
};

}  // namespace App::GameScene::Entities
