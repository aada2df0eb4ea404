/*
 * Steers a body's yaw by comparing the wanted heading with the current one and requesting a turn
 * of limited size. The position form reduces to the direction form, which leaves the request to
 * HeadToAngle.
 */
#include "foundation/RigidbodyExtensions.h"

#include <algorithm>
#include <cmath>

#include "foundation/AngleExtensions.h"
#include "platform/core/EulerAngles.h"
#include "platform/physics/Rigidbody.h"

namespace Quillbase::Extensions {

float RotateToDirectionY(Rigidbody& body, float dir, float limit) {
  const float target = GetRelativeAngle(dir);
  const float current = GetRelativeAngle(EulerAngles::FromQuaternion(body.rotation()).y);
  const float diff = GetAngleDifference(target, current);
  HeadToAngle(body, current, diff, limit);
  return diff;
}

float RotateForPositionY(Rigidbody& body, const glm::vec3& target, float limit) {
  return RotateToDirectionY(body, HeadingTowards(body.position(), target), limit);
}

void HeadToAngle(Rigidbody& body, float current, float diff, float limit) {
  // The size is capped first and the sign put back after: with limit 5, a diff of -30 gives -5 and
  // a diff of -2 gives -2.
  const float step = std::min(limit, std::abs(diff)) * (diff >= 0.0f ? 1.0f : -1.0f);
  body.MoveRotation(EulerAngles::ToQuaternion({0.0f, current + step, 0.0f}));
}

float GetRelativeAngle(const Rigidbody& body, const glm::vec3& target) {
  return GetRelativeAngle(HeadingTowards(body.position(), target));
}

}  // namespace Quillbase::Extensions
