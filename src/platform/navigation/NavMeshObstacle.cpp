/*
 * Keeps an obstacle's dimensions non-negative and enters it with the current navigation system
 * while it is enabled. Values arrive either through the setters, which clamp, or through the
 * fields listed in Describe, which Awake checks. The setters only store; nothing here tells the
 * system of a change.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/navigation/NavFieldCheck.h"
#include "platform/navigation/NavigationSystem.h"

// The system's record holds a raw pointer to this component, so it has to go before the memory
// does, even where OnDisable has not run.
NavMeshObstacle::~NavMeshObstacle() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->RemoveObstacle(*this);
}

// Clamps each axis by itself: (-1, 2, 3) becomes (0, 2, 3).
void NavMeshObstacle::SetSize(const glm::vec3& size) { _size = glm::max(size, glm::vec3(0.0f)); }
void NavMeshObstacle::SetRadius(float radius) { _radius = std::max(radius, 0.0f); }
void NavMeshObstacle::SetHeight(float height) { _height = std::max(height, 0.0f); }

void NavMeshObstacle::Awake() {
  const std::string& object = name();
  _size.x = CheckedField("NavMeshObstacle", object, "_size x", _size.x, 0.0f, 1.0f);
  _size.y = CheckedField("NavMeshObstacle", object, "_size y", _size.y, 0.0f, 1.0f);
  _size.z = CheckedField("NavMeshObstacle", object, "_size z", _size.z, 0.0f, 1.0f);
  _radius = CheckedField("NavMeshObstacle", object, "_radius", _radius, 0.0f, 0.5f);
  _height = CheckedField("NavMeshObstacle", object, "_height", _height, 0.0f, 2.0f);
}

// Without a system at this moment nothing is registered, and only another OnEnable tries again.
void NavMeshObstacle::OnEnable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->RemoveObstacle(*this);
}

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& t) {
  // Each Rule follows the field it limits; _center has none, since an offset may be negative.
  t.Field("_shape", &NavMeshObstacle::_shape)
      .Field("_center", &NavMeshObstacle::_center)
      .Field("_size", &NavMeshObstacle::_size)
      .Rule(ValueRules::AtLeast(0))
      .Field("_radius", &NavMeshObstacle::_radius)
      .Rule(ValueRules::AtLeast(0))
      .Field("_height", &NavMeshObstacle::_height)
      .Rule(ValueRules::AtLeast(0))
      .Field("_carving", &NavMeshObstacle::_carving);
}
