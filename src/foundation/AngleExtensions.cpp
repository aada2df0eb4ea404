/*
 * Turns positions into yaw headings and headings into directions, and subtracts headings, shifting
 * the target by one turn to cross the ±180 seam.
 */
#include "foundation/AngleExtensions.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace Quillbase::Extensions {
namespace {

constexpr float kRadToDeg = 57.29578f;

float WrapOffset(float target) { return target > 0.0f ? -360.0f : 360.0f; }

}  // namespace

float GetRelativeAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

float GetAngleDifference(float targetAngle, float currentAngle) {
  // Target -170 against current 170 becomes 190 - 170 = 20, a short turn across the back instead
  // of -340.
  const bool acrossBehind = (targetAngle < -90.0f && currentAngle > 90.0f) ||
                            (targetAngle > 90.0f && currentAngle < -90.0f);
  const float target = acrossBehind ? targetAngle + WrapOffset(targetAngle) : targetAngle;
  return target - currentAngle;
}

float GetNarrowAngle(float target, float current) { return target + WrapOffset(target) - current; }

float HeadingTowards(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  // atan2 counts from +X toward +Z; taking it from 90 makes +Z read 0 and +X read 90.
  return 90.0f - std::atan2(d.z, d.x) * kRadToDeg;
}

glm::vec3 HeadingDirection(float heading) {
  const float radians = glm::radians(heading);
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

}  // namespace Quillbase::Extensions
