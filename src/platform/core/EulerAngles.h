#pragma once
// Euler angles in degrees, applied roll (Z), then pitch (X), then yaw (Y). Reading back gives
// 0..360 on every axis, so a yaw of -5 reads as 355.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace EulerAngles {

glm::quat ToQuaternion(const glm::vec3& degrees);
glm::vec3 FromQuaternion(const glm::quat& rotation);
// Brings an angle into [0, 360).
float Normalize360(float degrees);

}  // namespace EulerAngles
