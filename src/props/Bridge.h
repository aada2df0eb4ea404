#pragma once
// A row of planks that waits sunk below the course and rises plank by plank, 0.2 s apart, once a
// zone it is wired to (in the layout) is cleared. Plank i belongs i units along +Z from the
// bridge's own position.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/ZoneEventKind.h"

class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs::StageZones {
class StageZone;
}

namespace App::GameScene::Entities {

class Bridge final : public Behaviour {
 public:
  static constexpr float PlankInterval = 0.2f;

  void Start() override;
  // Wired to a zone's event; only OnDeactivate raises the planks.
  void OnGroupEvent(Libs::StageZones::StageZone* group, Libs::StageZones::ZoneEventKind kind);

  static void Describe(TypeBuilder<Bridge>& t);

 private:
  void Raise();

  float _depth = 15.0f;
  float _duration = 1.0f;
  std::vector<Ref<Rigidbody>> _rigidbodies;
};

}  // namespace App::GameScene::Entities
