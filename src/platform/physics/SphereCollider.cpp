/*
 * Describes a sphere by its unscaled center and radius; SetRadius stores the value before calling
 * ShapeChanged, so a Shape() call made from there sees the new radius.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/assets/TypeRegistry.h"

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = _center;
  shape.radius = _radius;
  return shape;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Inherit<Collider>().Field("_radius", &SphereCollider::_radius).Rule(ValueRules::AtLeast(0));
}
