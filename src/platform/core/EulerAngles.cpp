/*
 * Converts between angles in degrees and quaternions. Both directions assume the product yaw *
 * pitch * roll, whose rightmost factor acts first, so a change of order in one needs the same
 * change in the other.
 */
#include "platform/core/EulerAngles.h"

#include <cmath>
#include <glm/gtc/matrix_access.hpp>

namespace EulerAngles {

glm::quat ToQuaternion(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Normalize360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 after the addition.
  return a >= 360.0f ? 0.0f : a;
}

glm::vec3 FromQuaternion(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding may push the sine slightly past 1, where asin gives NaN.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Normalize360(glm::degrees(x)), Normalize360(glm::degrees(y)), Normalize360(glm::degrees(z))};
}

}  // namespace EulerAngles
