#pragma once
// Queries and settings of the current runtime's PhysicsWorld. Without one, queries find nothing.
// Queries see colliders added, removed or changed since the last step, but poses only as of the
// last step (or the last SyncTransforms), like the simulation itself.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Collider;

namespace Physics {

constexpr uint32_t kAllLayers = ~0u;
constexpr uint32_t kIgnoreRaycastLayer = 2;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kStandardGravity = 9.81f;  // downward, m/s^2, unless SetGravity says otherwise

// The first collider on a layer in `layerMask` that the ray from `origin` along `direction` meets
// within `maxDistance`. A ray starting inside a collider does not hit that collider; one starting
// on its surface (up to a few hundredths inside, as a resting body's feet are) hits it at distance 0.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The colliders touching or inside the sphere, by instance id.
std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The layer matrix starts from Settings/physics.json; changes apply from the next step.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);

glm::vec3 gravity();
void SetGravity(const glm::vec3& gravity);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
// Makes the poses of Transforms changed since the last step visible to queries now.
void SyncTransforms();

}  // namespace Physics
