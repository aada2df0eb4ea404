#pragma once
// A body's Bullet side: its compound shape, mass properties and settings, and the conversion
// between the object's origin (what the Transform and Rigidbody::position show) and Bullet's
// centre-of-mass frame. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/RigidbodyConstraints.h"

struct BodyRecord;

namespace BodyBuilder {

// Same-looking materials meet with friction 0.6, as the classic engines' defaults do (Bullet
// multiplies the two frictions).
constexpr float kFriction = 0.7745967f;

btTransform BodyTransform(const BodyRecord& record, const glm::vec3& position, const glm::quat& rotation);
void Pivot(const BodyRecord& record, glm::vec3& position, glm::quat& rotation);

// Makes the body's Bullet objects (outside the world), placed at the given pose.
void Create(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation);
// Replaces the compound with one of the solid colliders, keeping the object's pose; moves the
// centre of mass to their volume-weighted centre and derives the inertia from their shapes.
void BuildCompound(BodyRecord& record);
// Mass, kinematic flag, gravity and constraints from the component. The body is out of the world.
void ApplySettings(BodyRecord& record, const glm::vec3& gravity);

btVector3 LinearFactor(RigidbodyConstraints constraints);
btVector3 AngularFactor(RigidbodyConstraints constraints);

}  // namespace BodyBuilder
