#pragma once
// Yaw steering of a rigid body on the horizontal plane. The body's pose is the one the physics
// simulation knows; turns are move-rotation requests, applied at the next physics step, and keep
// only the yaw (pitch and roll are dropped).
#include <glm/vec3.hpp>

class Rigidbody;

namespace Quillbase::Extensions {

// Turns toward heading `dir` by at most `limit` degrees; returns the signed difference between
// the target and the current heading before this turn. Only targets in the far quadrant across
// ±180 are wrapped, so some turns go the long way.
float RotateToDirectionY(Rigidbody& body, float dir, float limit);
// The same toward the point `target`.
float RotateForPositionY(Rigidbody& body, const glm::vec3& target, float limit);
// Sets the pure yaw `current` + a step of at most `limit` toward the sign of `diff`.
void HeadToAngle(Rigidbody& body, float current, float diff, float limit);
// The world heading from the body to `target`, in relative form; turns nothing.
float GetRelativeAngle(const Rigidbody& body, const glm::vec3& target);

}  // namespace Quillbase::Extensions
