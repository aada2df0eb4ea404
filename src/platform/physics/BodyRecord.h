#pragma once
// The simulation's side of one enabled Rigidbody. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ProxyTag.h"

class PhysicsScene;
class Rigidbody;
struct ColliderRecord;

struct BodyRecord {
  PhysicsScene* scene = nullptr;
  Rigidbody* component = nullptr;  // null once the body has left; the record goes at the next sync
  uint64_t serial = 0;
  int layer = 0;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;  // null until the first sync after it was enabled
  ProxyTag tag;
  std::vector<ColliderRecord*> solids;  // in the order of the compound's children
  std::vector<ColliderRecord*> triggers;
  glm::vec3 centerOfMass{0.0f};  // from the object's origin, in its unscaled frame
  glm::vec3 unitInertia{0.1f};   // principal inertia per unit of mass, about the centre of mass
  glm::vec3 scale{1.0f};         // the object's lossy scale the colliders were built with

  // The object's matrix and change stamp after the last write, to notice moves made by code.
  glm::mat4 writtenMatrix{1.0f};
  uint64_t writtenStamp = 0;

  // Set before the body exists.
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};

  // Commands for the next step.
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  glm::vec3 force{0.0f};               // N, over the step
  glm::vec3 acceleration{0.0f};        // m/s^2, over the step
  glm::vec3 impulse{0.0f};             // N*s
  glm::vec3 velocityChange{0.0f};      // m/s
  glm::vec3 torque{0.0f};              // N*m, over the step
  glm::vec3 angularAcceleration{0.0f}; // rad/s^2, over the step
  glm::vec3 angularImpulse{0.0f};      // N*m*s
  glm::vec3 angularVelocityChange{0.0f};
  // Where a kinematic move put it in this step, written to the Transform as given.
  std::optional<glm::vec3> movedPosition;
  glm::quat movedRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // Velocities when the step began, for the relative velocity of collisions.
  glm::vec3 stepVelocity{0.0f};
  glm::vec3 stepAngularVelocity{0.0f};

  bool needsBuild = true;     // the compound and mass must be made again
  bool needsSettings = true;  // mass, kinematic, gravity, drag or constraints changed
};
