#pragma once
// A collision as one of its two colliders hears it: everything here describes the other side.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/ContactPoint.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
 public:
  Collision(Collider& other, glm::vec3 relativeVelocity, glm::vec3 impulse, std::vector<ContactPoint> contacts);

  Collider& collider() const { return *_collider; }
  // The other body's object, or the other collider's when it is static.
  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;
  // The other side's velocity minus this side's, as they were when the step began.
  glm::vec3 relativeVelocity() const { return _relativeVelocity; }
  // Total impulse the step applied to this side to keep the two apart (N*s).
  glm::vec3 impulse() const { return _impulse; }
  const std::vector<ContactPoint>& contacts() const { return _contacts; }
  int contactCount() const { return static_cast<int>(_contacts.size()); }

 private:
  Collider* _collider;
  glm::vec3 _relativeVelocity;
  glm::vec3 _impulse;
  std::vector<ContactPoint> _contacts;
};
