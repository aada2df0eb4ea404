/*
 * Stores the box's size and hands it out as a shape description, unscaled; each size change also
 * flags the collider for rebuilding.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/assets/TypeRegistry.h"

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = _center;
  shape.size = _size;
  return shape;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Inherit<Collider>().Field("_size", &BoxCollider::_size).Rule(ValueRules::AtLeast(0));
}
