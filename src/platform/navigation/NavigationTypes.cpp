/*
 * Enters the three navigation components in the shared TypeRegistry under their class names, each
 * with the string by which the registry knows it.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

void RegisterNavigationTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<NavMeshSurface>("NavMeshSurface");
  registry.Add<NavMeshAgent>("NavMeshAgent");
  registry.Add<NavMeshObstacle>("NavMeshObstacle");
}
