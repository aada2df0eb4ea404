/*
 * Turns authored or world-space boxes into checked world-space ones: local boxes are converted
 * first and then take the same path as the rest.
 */
#include "platform/navigation/NavGeometryBuilder.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace {
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavGeometryBuilder::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  const bool rotationFinite = std::isfinite(rotation.w) && IsFinite(glm::vec3(rotation.x, rotation.y, rotation.z));
  // A quaternion of almost zero length has no direction to normalize, so it is refused along with
  // NaN and infinity.
  if (!IsFinite(center) || !IsFinite(halfExtents) || !rotationFinite || glm::length(rotation) < 1e-6f) {
    Debug::LogError("Navigation geometry of '" + _source + "' has a box with a non-finite position, size or rotation; it is left out");
    return;
  }
  // A mirrored scale gives negative extents; the box is the same.
  _boxes.push_back(NavBox{center, glm::abs(halfExtents), glm::normalize(rotation)});
}

void NavGeometryBuilder::AddLocalBox(const Transform& transform, const glm::vec3& localCenter, const glm::vec3& localSize) {
  // A size of 2 under a scale of -3 gives a half extent of -3, which AddBox stores as 3.
  AddBox(transform.TransformPoint(localCenter), 0.5f * localSize * transform.lossyScale(), transform.rotation());
}
