#pragma once
// Ray casts and overlap tests against a scene's Bullet world. Internal to the physics layer.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class PhysicsScene;

namespace PhysicsQueries {

// Rays longer than this are cut to it, so an endless ray still has a far end.
constexpr float kLongestRay = 10000.0f;

bool Raycast(PhysicsScene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
std::vector<Collider*> OverlapSphere(PhysicsScene& scene, const glm::vec3& position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers);

}  // namespace PhysicsQueries
