#include "platform/physics/Collider.h"

#include "platform/assets/TypeRegistry.h"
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
  _record = nullptr;
}

void Collider::ShapeChanged() {
  if (!_record) return;
  _record->needsBuild = true;
  _record->scene->MarkChanged();
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("_isTrigger", &Collider::_isTrigger).Field("_center", &Collider::_center);
}
