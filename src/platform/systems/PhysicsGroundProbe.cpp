/*
 * Wraps a downward raycast in a callable that returns the hit point's height, or nullopt when
 * nothing is hit within reach.
 */
#include "platform/systems/PhysicsGroundProbe.h"

#include "platform/physics/Physics.h"

GroundProbe PhysicsGroundProbe() {
  return [](const glm::vec3& from, float reach) -> std::optional<float> {
    RaycastHit hit;
    if (!Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, hit, reach, Physics::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore)) {
      return std::nullopt;
    }
    return hit.point.y;
  };
}
