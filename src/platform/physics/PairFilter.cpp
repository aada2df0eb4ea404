/*
 * Looks up the tags of two Bullet objects and lets the pair through when shapes, layers, owning
 * bodies and motion all permit it.
 */
#include "platform/physics/PairFilter.h"

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const ProxyTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const ProxyTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  return a && b && Tests(*a, *b);
}

bool PairFilter::Tests(const ProxyTag& a, const ProxyTag& b) {
  if (!a.hasShape || !b.hasShape) return false;
  if (!(a.collidesWith & b.layerBit) || !(b.collidesWith & a.layerBit)) return false;
  if (a.body != 0 && a.body == b.body) return false;
  // Body 0 means no body: a trigger needs a body on one side, though not a dynamic one.
  if (a.trigger || b.trigger) return a.body != 0 || b.body != 0;
  return a.dynamic || b.dynamic;
}
