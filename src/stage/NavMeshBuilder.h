#pragma once
// Builds the stage's navigation mesh as soon as the stage exists, and again whenever asked (a
// board starting to fall changes the ground).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class NavMeshSurface;

namespace App::GameScene::Libs {

class NavMeshBuilder final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = -103;

  void Awake() override;
  // Rebuilds the surface on this object now; nothing without one.
  void Build();

 private:
  Ref<NavMeshSurface> _surface;
};

}  // namespace App::GameScene::Libs
