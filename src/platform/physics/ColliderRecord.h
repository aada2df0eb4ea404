#pragma once
// The simulation's side of one enabled collider. Internal to the physics layer.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ProxyTag.h"

class PhysicsScene;
class Collider;
class GameObject;
struct BodyRecord;

struct ColliderRecord {
  PhysicsScene* scene = nullptr;
  Collider* component = nullptr;  // null once the collider has left; the record goes at the next sync
  uint64_t serial = 0;            // contact pairs remember it; a rebuilt record gets a new one
  bool trigger = false;
  int layer = 0;

  BodyRecord* body = nullptr;     // the body it moves with
  bool inCompound = false;        // a solid collider of a body is one child of the body's shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers have their own
  ProxyTag tag;

  // Placement relative to the body's origin (unscaled), or in the world for static colliders.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float volume = 0.0f;

  // What the placement was computed from, to notice changes made by code.
  glm::mat4 sourceMatrix{1.0f};
  uint64_t sourceStamp = 0;  // the object's change stamp when last looked at
  glm::vec3 sourceScale{1.0f};
  const GameObject* sourceParent = nullptr;

  bool needsResolve = true;  // find its body again
  bool needsBuild = true;    // make the shape and object again
  bool needsReadd = false;   // filter inputs changed: re-enter the broadphase
};
