/*
 * Forwards each call to the scene of the current PhysicsWorld, which is looked up afresh every
 * time, so nothing is cached here. Ray casts and overlaps go through PhysicsQueries, while
 * settings go straight to the scene. When there is no world, queries come back empty, setters do
 * nothing and getters return fixed defaults.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
PhysicsScene* CurrentScene() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? &world->scene() : nullptr;
}
}  // namespace

namespace Physics {

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsScene* scene = CurrentScene();
  return scene && PhysicsQueries::Raycast(*scene, origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  PhysicsScene* scene = CurrentScene();
  // The null hit asks for the yes or no alone, so no hit details are filled in.
  return scene && PhysicsQueries::Raycast(*scene, origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
  PhysicsScene* scene = CurrentScene();
  return scene ? PhysicsQueries::OverlapSphere(*scene, position, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsScene* scene = CurrentScene()) scene->SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsScene* scene = CurrentScene();
  // Without a world no pair counts as ignored; with one, this is the reverse of the matrix's
  // answer.
  return scene && !scene->layers().Collides(layer1, layer2);
}

glm::vec3 gravity() {
  PhysicsScene* scene = CurrentScene();
  return scene ? scene->gravity() : glm::vec3(0.0f, -kStandardGravity, 0.0f);
}

void SetGravity(const glm::vec3& gravity) {
  if (PhysicsScene* scene = CurrentScene()) scene->SetGravity(gravity);
}

bool queriesHitTriggers() {
  PhysicsScene* scene = CurrentScene();
  // Reads true without a world, whereas GetIgnoreLayerCollision reads false.
  return !scene || scene->queriesHitTriggers();
}

void SetQueriesHitTriggers(bool hit) {
  if (PhysicsScene* scene = CurrentScene()) scene->SetQueriesHitTriggers(hit);
}

void SyncTransforms() {
  if (PhysicsScene* scene = CurrentScene()) scene->SyncTransforms();
}

}  // namespace Physics
