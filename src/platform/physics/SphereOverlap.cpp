/*
 * Decides contact by comparing the distance between the sphere's center and the shape's core with
 * the radius plus margin. Touches brings the center into the shape's local space, where the box
 * and capsule helpers clamp it to find the nearest core point.
 */
#include "platform/physics/SphereOverlap.h"

#include <algorithm>

namespace {

bool BoxTouches(const btBoxShape& box, const btVector3& local, btScalar reach) {
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  btVector3 nearest;
  // A center inside the core is its own nearest point, so the distance is 0 and the shapes touch.
  for (int axis = 0; axis < 3; ++axis) nearest[axis] = std::clamp(local[axis], -core[axis], core[axis]);
  return (local - nearest).length2() <= reach * reach;
}

bool CapsuleTouches(const btCapsuleShape& capsule, const btVector3& local, btScalar reach) {
  const int up = capsule.getUpAxis();
  btVector3 nearest(0, 0, 0);
  nearest[up] = std::clamp(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
  return (local - nearest).length2() <= reach * reach;
}

// Works in world space and can report a touch near an empty corner of the bounds.
bool BoundsTouch(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
  btVector3 low, high;
  shape.getAabb(pose, low, high);
  const btVector3 r(radius, radius, radius);
  return TestAabbAgainstAabb2(low, high, center - r, center + r);
}

}  // namespace

namespace SphereOverlap {

bool Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
  // invXform inverts the rotation by transposing it, so the pose must not carry scale.
  const btVector3 local = pose.invXform(center);
  // For Bullet's spheres and capsules the margin is the whole radius, which leaves a point and a
  // line segment as their cores.
  const btScalar reach = radius + shape.getMargin();
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: return BoxTouches(static_cast<const btBoxShape&>(shape), local, reach);
    case SPHERE_SHAPE_PROXYTYPE: return local.length() <= reach;
    case CAPSULE_SHAPE_PROXYTYPE: return CapsuleTouches(static_cast<const btCapsuleShape&>(shape), local, reach);
    default: return BoundsTouch(shape, pose, center, radius);
  }
}

}  // namespace SphereOverlap
