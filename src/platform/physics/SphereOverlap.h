#pragma once
// Whether a sphere touches one convex collider shape, as Bullet's contact test would find it: the
// shape's core grown by its collision margin (a box's corners are rounded by its margin). Done in
// closed form for the shapes colliders are made of (box, sphere, capsule), where the general
// convex test would run GJK and, once the sphere sinks in, EPA. Other shapes are judged by their
// bounds. Internal to the physics layer.
#include <btBulletCollisionCommon.h>

namespace SphereOverlap {

bool Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius);

}  // namespace SphereOverlap
