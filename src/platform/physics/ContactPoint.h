#pragma once
// One point of a collision, seen from the collider that receives it.
#include <glm/vec3.hpp>

struct ContactPoint {
  glm::vec3 point{0.0f};   // midway between the two surfaces
  glm::vec3 normal{0.0f};  // unit, from the other collider toward this one
  float separation = 0.0f; // negative while the shapes overlap
};
