/*
 * Finds the surface once in Awake and keeps it, so later Build calls reuse it.
 */
#include "stage/NavMeshBuilder.h"

#include "platform/navigation/NavMeshSurface.h"

namespace App::GameScene::Libs {

void NavMeshBuilder::Awake() {
  _surface = GetComponent<NavMeshSurface>();
  Build();
}

void NavMeshBuilder::Build() {
  if (NavMeshSurface* surface = _surface.get()) surface->BuildNavMesh();
}

}  // namespace App::GameScene::Libs
