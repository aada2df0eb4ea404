/*
 * Answers ray casts and sphere overlaps by walking Bullet's broadphase with callbacks that filter
 * by layer and trigger. Each query first checks its input, then has the scene bring its structure
 * up to date, and then filters twice: MayAccept drops whole objects cheaply, and Accepts judges
 * the single collider that was met. The second check is needed because a body's solid colliders
 * share one Bullet object but keep their own layers. Poses are not synced here.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereOverlap.h"

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {

// The caller's explicit choice wins; the scene's setting counts for UseGlobal alone.
bool HitsTriggers(const PhysicsScene& scene, QueryTriggerInteraction triggers) {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && scene.queriesHitTriggers());
}

// A record whose component is gone is turned down, so a query cannot return a removed collider.
// Mask 4 (binary 100) lets through layer 2 and nothing else.
bool Accepts(const ColliderRecord* record, uint32_t layerMask, bool triggers) {
  return record && record->component && ((layerMask >> record->layer) & 1u) && (triggers || !record->trigger);
}

// Whether any collider of the proxy's object could be accepted, so that the others are not
// tested at all (a body's colliders may lie on different layers, so each is asked).
bool MayAccept(const btBroadphaseProxy* proxy, uint32_t layerMask, bool triggers) {
  const ProxyTag* tag = PairFilter::TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!tag || !tag->hasShape) return false;
  // A tag belongs either to one collider (static ones and triggers) or to a body, whose solids are
  // then asked one by one.
  if (tag->colliderOwner) return Accepts(tag->colliderOwner, layerMask, triggers);
  const std::vector<ColliderRecord*>& solids = tag->bodyOwner->solids;
  return std::any_of(solids.begin(), solids.end(), [&](const ColliderRecord* s) { return Accepts(s, layerMask, triggers); });
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The nearest hit among the colliders the mask and trigger choice let through; layers are checked
// per collider, since one body's colliders may lie on different layers.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const PhysicsScene& scene, const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers)
      : ClosestRayResultCallback(from, to), _scene(scene), _layerMask(layerMask), _triggers(triggers) {
    // Bullet's default cast misses surfaces closer than about 0.02 to the origin, such as the
    // ground under a body's feet; the GJK cast is exact.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, _layerMask, _triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet reports the child's index in m_triangleIndex. A plain shape may come
    // without shape info; the -1 does no harm there, as ColliderAt goes by the tag's owner first.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = _scene.ColliderAt(*result.m_collisionObject, child);
    // Returning the unchanged fraction leaves the ray at its present reach, so a rejected collider
    // does not hide an accepted one behind it.
    if (!Accepts(record, _layerMask, _triggers)) return m_closestHitFraction;
    // Bullet reports hits no farther than the closest so far, so the last collider stored here
    // belongs to the hit the base class keeps.
    collider = record->component;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  Collider* collider = nullptr;

 private:
  const PhysicsScene& _scene;
  uint32_t _layerMask;
  bool _triggers;
};

// Every accepted collider the sphere touches, among the objects whose bounds it reaches; a body's
// colliders are the children of its compound, each looked at on its own.
class SphereProbe final : public btBroadphaseAabbCallback {
 public:
  SphereProbe(const PhysicsScene& scene, const btVector3& center, float radius, uint32_t layerMask, bool triggers)
      : _scene(scene), _center(center), _radius(radius), _layerMask(layerMask), _triggers(triggers) {}

  bool process(const btBroadphaseProxy* proxy) override {
    if (!MayAccept(proxy, _layerMask, _triggers)) return true;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) {
      Consider(object, shape, object.getWorldTransform());
      return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // A child's transform is relative to the compound, so it is multiplied onto the object's world
    // transform to get the child's world pose.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      Consider(object, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i));
    return true;
  }

  std::vector<Collider*> found;

 private:
  void Consider(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
    const ColliderRecord* record = _scene.ColliderWithShape(object, &shape);
    // The broadphase matched the sphere's bounding box, whose corners lie outside the sphere, so
    // the exact test decides.
    if (Accepts(record, _layerMask, _triggers) && SphereOverlap::Touches(shape, pose, _center, _radius))
      found.push_back(record->component);
  }

  const PhysicsScene& _scene;
  btVector3 _center;
  float _radius;
  uint32_t _layerMask;
  bool _triggers;
};

}  // namespace

namespace PhysicsQueries {

bool Raycast(PhysicsScene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
  const float length = std::min(maxDistance, kLongestRay);
  // The length test is written as a negation so that a NaN distance fails it too. A zero direction
  // is refused because normalizing it would divide by zero.
  if (!Finite(origin) || !Finite(direction) || glm::dot(direction, direction) <= 0.0f || !(length > 0.0f)) return false;
  // Must come before the callback runs, since it reads the records and shapes that this call may
  // rebuild.
  scene.SyncStructure();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + glm::normalize(direction) * length);
  RayCallback callback(scene, from, to, layerMask, HitsTriggers(scene, triggers));
  scene.world().rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  if (hit) {
    hit->point = ToGlm(callback.m_hitPointWorld);
    hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the far end: 0.2 of a 50 unit ray is a
    // distance of 10.
    hit->distance = callback.m_closestHitFraction * length;
    hit->collider = callback.collider;
  }
  return true;
}

std::vector<Collider*> OverlapSphere(PhysicsScene& scene, const glm::vec3& position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
  if (!Finite(position) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
  scene.SyncStructure();
  const btVector3 center = ToBt(position);
  const btVector3 reach(radius, radius, radius);
  SphereProbe probe(scene, center, radius, layerMask, HitsTriggers(scene, triggers));
  scene.world().getBroadphase()->aabbTest(center - reach, center + reach, probe);
  std::vector<Collider*>& found = probe.found;
  // Sorting by id makes the result independent of the order in which the broadphase visits
  // objects, and puts equal entries side by side, as unique needs.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

}  // namespace PhysicsQueries
