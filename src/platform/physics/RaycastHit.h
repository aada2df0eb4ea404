#pragma once
// What a ray cast hit first.
#include <glm/vec3.hpp>

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface that was hit, unit
  float distance = 0.0f;   // from the ray's origin
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;  // the body the hit collider moves with, or null
  Transform* transform() const;  // that body's transform, else the collider's
};
