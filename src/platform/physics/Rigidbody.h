#pragma once
// A body the simulation moves: gravity, forces, contacts. Its colliders are those on its object and
// on child objects that have no body of their own. After each physics step the body writes its pose
// to its Transform; a Transform changed by code since then (SetPosition, parenting, a tween) is a
// teleport, picked up before the next step: the body is placed there and keeps its velocity.
//
// Kinematic bodies are moved only by code; MovePosition and MoveRotation sweep them to the target
// during the next step, pushing dynamic bodies in the way. On a dynamic body they place it there
// at the next step (it keeps its velocity).
//
// Drag works like the classic engines: each step, before forces act, v *= 1 / (1 + drag * dt)
// (angular drag likewise for the angular velocity). A mass below 1e-5 (the game sets 0) is raised
// to it, so the body stays dynamic. Without a PhysicsWorld, or while disabled or inactive, the body
// is not simulated: reads give zero and the Transform's pose, and commands are dropped.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

struct BodyRecord;
template <class T>
class TypeBuilder;

class Rigidbody final : public Behaviour {
 public:
  static constexpr float kMinimumMass = 1e-5f;

  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  RigidbodyConstraints constraints() const { return _constraints; }
  // Also zeroes the velocity along the axes it freezes.
  void SetConstraints(RigidbodyConstraints constraints);

  // World units per second; frozen axes read and stay 0.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& angularVelocity);

  // Ignored on kinematic bodies; wakes a sleeping one.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Applied at the next physics step; a later call before it replaces an earlier one.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // The pose as the simulation knows it (the object's origin, not the centre of mass).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // A body at rest for a while sleeps until something touches or moves it.
  bool IsSleeping() const;
  void WakeUp();
  // Stops it (velocities zero) until woken.
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsScene;
  void SettingsChanged();

  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  BodyRecord* _record = nullptr;
};
