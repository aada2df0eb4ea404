/*
 * Ties a collider component to its record in the physics scene. Enabling obtains the record when a
 * world is current and disabling gives it back; while the record is null, setters only store their
 * values. Shape edits flag the record and leave the rebuilding to the scene's next sync.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/navigation/NavGeometryBuilder.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

Collider::~Collider() {
  if (_record) _record->scene->RemoveCollider(*_record);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  if (!_record) return;
  // Another kind of collider from now on: its pairs end and it starts afresh.
  PhysicsScene& scene = *_record->scene;
  scene.RemoveCollider(*_record);
  _record = scene.AddCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsScene::AttachedBody(*this); }

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) _record = world->scene().AddCollider(*this);
}

void Collider::OnDisable() {
  if (!_record) return;
  _record->scene->RemoveCollider(*_record);
  // Cleared so that the destructor does not remove the same record again.
  _record = nullptr;
}

void Collider::ShapeChanged() {
  if (!_record) return;
  // Several edits before a sync cost one rebuild.
  _record->needsBuild = true;
  _record->scene->MarkChanged();
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("_isTrigger", &Collider::_isTrigger).Field("_center", &Collider::_center).Rule(ValueRules::Finite());
}

void Collider::AppendNavGeometry(NavGeometryBuilder& builder) const {
  if (_isTrigger || attachedRigidbody()) return;
  const ColliderShape shape = Shape();
  glm::vec3 size = shape.size;
  if (shape.kind == ColliderShape::Kind::Sphere) size = glm::vec3(2.0f * shape.radius);
  if (shape.kind == ColliderShape::Kind::Capsule) {
    // Box around the capsule: radius 0.5 and height 2 along Y give 1 x 2 x 1; height 0.5 gives a
    // cube of edge 1.
    size = glm::vec3(2.0f * shape.radius);
    size[shape.axis] = std::max(shape.height, 2.0f * shape.radius);
  }
  builder.AddLocalBox(transform(), shape.center, size);
}
