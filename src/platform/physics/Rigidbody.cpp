/*
 * Keeps a body's settings in component fields and its motion state in a BodyRecord, which the
 * current world's scene hands out on enable and takes back on disable. Velocities go straight to
 * the Bullet body once there is one and wait in the record until then; forces and move targets are
 * only left in the record. Changes to mass, gravity, kinematic state or constraints flag the
 * record and notify the scene. A null _record means the body is not simulated, so methods that
 * touch the simulation test it first.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidbodyConstraintsField.h"

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {

// Zero on the frozen axes.
glm::vec3 Masked(const glm::vec3& v, const btVector3& factor) { return v * ToGlm(factor); }

// A value data or code gave that cannot be used is logged and replaced.
float Checked(float value, float minimum, float replacement, const char* what, const Rigidbody& body) {
  // Zero passes this test and is then raised to the minimum, so a mass of 0 becomes 1e-5 without a
  // log entry. Infinity and NaN fail isfinite.
  if (std::isfinite(value) && value >= 0.0f) return std::max(value, minimum);
  Debug::LogError("Rigidbody on '" + body.name() + "': " + what + " " + std::to_string(value) +
                  " is not a positive number; using " + std::to_string(replacement));
  // Setters pass the current value as the replacement, so SetDrag(-1) logs and leaves the drag as
  // it was.
  return replacement;
}

}  // namespace

// Covers a body destroyed while still enabled. After OnDisable the record is null, so it is not
// removed twice.
Rigidbody::~Rigidbody() {
  if (_record) _record->scene->RemoveBody(*_record);
}

// Fields filled through Describe bypass the setters, so they are checked here before the scene
// sees them: a mass of -2 is logged and becomes 1, a NaN angular drag becomes 0.05. Without a
// current world _record stays null.
void Rigidbody::OnEnable() {
  _mass = Checked(_mass, kMinimumMass, 1.0f, "mass", *this);
  _drag = Checked(_drag, 0.0f, 0.0f, "drag", *this);
  _angularDrag = Checked(_angularDrag, 0.0f, 0.05f, "angular drag", *this);
  if (PhysicsWorld* world = PhysicsWorld::Current()) _record = world->scene().AddBody(*this);
}

// Clearing the pointer makes later calls take their not-simulated path instead of reaching a
// removed record.
void Rigidbody::OnDisable() {
  if (!_record) return;
  _record->scene->RemoveBody(*_record);
  _record = nullptr;
}

// Without a record there is nothing to flag; the new value stays in its field and is there when
// OnEnable hands this body to the scene.
void Rigidbody::SettingsChanged() {
  if (!_record) return;
  _record->needsSettings = true;
  _record->scene->MarkChanged();
}

void Rigidbody::SetMass(float mass) {
  _mass = Checked(mass, kMinimumMass, _mass, "mass", *this);
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  _isKinematic = isKinematic;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  SettingsChanged();
}

// Unlike SetMass this does not flag the record; only the field changes.
void Rigidbody::SetDrag(float drag) { _drag = Checked(drag, 0.0f, _drag, "drag", *this); }

void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = Checked(angularDrag, 0.0f, _angularDrag, "angular drag", *this);
}

// The new constraints must be stored first, because both velocity setters mask with _constraints.
// Passing the current velocity through them drops the frozen part: (3, 4, 0) becomes (3, 0, 0)
// under FreezePositionY.
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  SetVelocity(velocity());
  SetAngularVelocity(angularVelocity());
  SettingsChanged();
}

// --- motion ---

glm::vec3 Rigidbody::velocity() const {
  if (!_record) return glm::vec3(0.0f);
  return _record->body ? ToGlm(_record->body->getLinearVelocity()) : _record->velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (!_record) return;
  const glm::vec3 v = Masked(velocity, BodyBuilder::LinearFactor(_constraints));
  if (!_record->body) {
    _record->velocity = v;
    return;
  }
  _record->body->setLinearVelocity(ToBt(v));
  // A zero velocity does not wake the body, so SetConstraints leaves a resting body asleep.
  if (v != glm::vec3(0.0f)) _record->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (!_record) return glm::vec3(0.0f);
  return _record->body ? ToGlm(_record->body->getAngularVelocity()) : _record->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  if (!_record) return;
  const glm::vec3 w = Masked(angularVelocity, BodyBuilder::AngularFactor(_constraints));
  if (!_record->body) {
    _record->angularVelocity = w;
    return;
  }
  _record->body->setAngularVelocity(ToBt(w));
  if (w != glm::vec3(0.0f)) _record->body->activate(true);
}

// Only adds to the sum kept for its mode, so two Force calls of (0, 5, 0) leave (0, 10, 0) in the
// record. The modes stay apart because mass and step length enter each differently.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!_record || _isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _record->force += force; break;
    case ForceMode::Acceleration: _record->acceleration += force; break;
    case ForceMode::Impulse: _record->impulse += force; break;
    case ForceMode::VelocityChange: _record->velocityChange += force; break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!_record || _isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _record->torque += torque; break;
    case ForceMode::Acceleration: _record->angularAcceleration += torque; break;
    case ForceMode::Impulse: _record->angularImpulse += torque; break;
    case ForceMode::VelocityChange: _record->angularVelocityChange += torque; break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (_record) _record->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (_record) _record->moveRotation = rotation;
}

glm::vec3 Rigidbody::position() const {
  if (!_record || !_record->body) return transform().position();
  glm::vec3 p;
  glm::quat r;
  // Pivot fills both halves of the pose, so the unused rotation still needs a variable.
  BodyBuilder::Pivot(*_record, p, r);
  return p;
}

glm::quat Rigidbody::rotation() const {
  if (!_record || !_record->body) return transform().rotation();
  glm::vec3 p;
  glm::quat r;
  BodyBuilder::Pivot(*_record, p, r);
  return r;
}

bool Rigidbody::IsSleeping() const {
  return _record && _record->body && _record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (_record && _record->body) _record->body->activate(true);
}

// Velocities are cleared first so that no old motion resumes on waking. forceActivationState is
// used because Bullet's plain setter ignores the request in some activation states.
void Rigidbody::Sleep() {
  if (!_record || !_record->body) return;
  _record->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  _record->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  _record->body->forceActivationState(ISLAND_SLEEPING);
}

// The strings are the names the fields are registered under, so they must stay in step with
// existing data. The mass rule admits 0, which OnEnable then raises to kMinimumMass.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("_mass", &Rigidbody::_mass)
      .Rule(ValueRules::AtLeast(0))
      .Field("_isKinematic", &Rigidbody::_isKinematic)
      .Field("_useGravity", &Rigidbody::_useGravity)
      .Field("_drag", &Rigidbody::_drag)
      .Rule(ValueRules::AtLeast(0))
      .Field("_angularDrag", &Rigidbody::_angularDrag)
      .Rule(ValueRules::AtLeast(0))
      .Field("_constraints", &Rigidbody::_constraints);
}
