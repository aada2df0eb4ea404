/*
 * Keeps the capsule's dimensions and copies them into a shape description; its setters also flag
 * the shape for rebuilding. Values pass through unclamped, so a height below twice the radius
 * reaches the shape's users as it is.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/assets/TypeRegistry.h"

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  _direction = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = _center;
  shape.radius = _radius;
  shape.height = _height;
  // The enum's values double as vector indices: Y becomes 1.
  shape.axis = static_cast<int>(_direction);
  return shape;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Inherit<Collider>()
      .Field("_radius", &CapsuleCollider::_radius)
      .Rule(ValueRules::AtLeast(0))
      .Field("_height", &CapsuleCollider::_height)
      .Rule(ValueRules::AtLeast(0))
      .Field("_direction", &CapsuleCollider::_direction);
}
