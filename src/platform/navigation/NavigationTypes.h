#pragma once
// Registers NavMeshSurface, NavMeshAgent and NavMeshObstacle with their fields, so that prefabs
// and scenes may carry them.
void RegisterNavigationTypes();
