#pragma once
// Gathers the ground a surface builds on: the boxes of every INavMeshGeometry component on root
// and its active descendants, in hierarchy order. Disabled behaviours are skipped, and so are
// objects that carry a NavMeshAgent or a NavMeshObstacle: they move, agents do not stand on them.
#include <vector>

#include "platform/navigation/NavGeometryBuilder.h"

class GameObject;

std::vector<NavBox> NavGeometry(GameObject& root);
