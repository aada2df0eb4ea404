#pragma once
// Heading arithmetic in degrees. A heading is a yaw about +Y: 0 faces +Z, 90 faces +X.
#include <glm/vec3.hpp>

namespace Quillbase::Extensions {

// Above 180 loses one turn, anything else is kept: headings and Euler yaws (0..360) read -180..180.
float GetRelativeAngle(float angle);
// targetAngle - currentAngle, after moving the target one turn when the two lie in the far
// quadrants across ±180 (below -90 against above 90, or the other way round). Other pairs are
// left alone, so those may still turn the long way.
float GetAngleDifference(float targetAngle, float currentAngle);
// target - current after moving the target one turn: -360 for a target above 0, +360 otherwise.
float GetNarrowAngle(float target, float current);
// The heading from `from` toward `to`, height ignored, in its raw range -90..270.
float HeadingTowards(const glm::vec3& from, const glm::vec3& to);
// The horizontal unit vector a heading faces: (sin, 0, cos) of it.
glm::vec3 HeadingDirection(float heading);

}  // namespace Quillbase::Extensions
