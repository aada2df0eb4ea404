#pragma once
// A procedural clip: a pose for a fixed set of named joints as a function of normalized time
// (0 at the start, 1 at the end). Poses are changes from each joint's authored placement.
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

struct JointPose {
  glm::vec3 rotation{0.0f};  // Euler degrees on top of the authored rotation
  glm::vec3 offset{0.0f};    // added to the authored local position
  glm::vec3 scale{1.0f};     // multiplies the authored local scale
};

struct AnimationClip {
  std::string_view name;
  float length;                           // seconds at speed 1
  std::span<const std::string_view> joints;
  // Writes one pose per joint (pose[i] belongs to joints[i]); the poses start out neutral.
  void (*sample)(float normalizedTime, std::span<JointPose> pose);
};
