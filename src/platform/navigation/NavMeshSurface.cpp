/*
 * Passes requests about a surface on to the current navigation system, with the surface itself as
 * the key; nothing of the mesh is held here. Each call looks the system up anew and copes with
 * there being none: building logs an error and fails, while the others do nothing or answer false.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavigationSystem.h"

NavMeshSurface::~NavMeshSurface() { RemoveData(); }

bool NavMeshSurface::BuildNavMesh() {
  NavigationSystem* navigation = NavigationSystem::Current();
  if (!navigation) {
    Debug::LogError("NavMeshSurface '" + name() + "': there is no navigation system to build the mesh in");
    return false;
  }
  return navigation->BuildSurface(*this);
}

void NavMeshSurface::RemoveData() {
  // The destructor comes through here too, so a null system has to be tolerated rather than
  // dereferenced.
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->RemoveSurface(*this);
}

bool NavMeshSurface::hasNavMesh() const {
  const NavigationSystem* navigation = NavigationSystem::Current();
  return navigation && navigation->HasMesh(*this);
}

void NavMeshSurface::OnEnable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->SetSurfaceLive(*this, true);
}

void NavMeshSurface::OnDisable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->SetSurfaceLive(*this, false);
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
  t.Field("_agentRadius", &NavMeshSurface::_agentRadius)
      .Field("_agentHeight", &NavMeshSurface::_agentHeight)
      .Field("_agentClimb", &NavMeshSurface::_agentClimb)
      .Field("_agentMaxSlope", &NavMeshSurface::_agentMaxSlope)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}
