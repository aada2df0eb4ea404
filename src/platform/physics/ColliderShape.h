#pragma once
// A collider's shape as its fields describe it, in its object's space before the object's scale.
#include <glm/vec3.hpp>

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full edge lengths
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  int axis = 1;          // capsule: 0 X, 1 Y, 2 Z
};
