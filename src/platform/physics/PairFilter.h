#pragma once
// Decides which pairs of Bullet objects are tested at all (Collider.h states the rules). Bullet asks
// only when two objects' bounds begin to overlap, so any change of a tag re-adds its object.
// Internal to the physics layer.
#include <btBulletCollisionCommon.h>

#include "platform/physics/ProxyTag.h"

class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  static bool Tests(const ProxyTag& a, const ProxyTag& b);
  static const ProxyTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ProxyTag*>(object->getUserPointer());
  }
};
