#pragma once
// What the pair filter knows about one Bullet object; its user pointer points here. Internal.
#include <cstdint>

struct BodyRecord;
struct ColliderRecord;

struct ProxyTag {
  uint32_t layerBit = 1;
  uint32_t collidesWith = ~0u;  // the layer matrix row of this object's layer
  bool hasShape = true;         // false for a body without solid colliders
  bool trigger = false;
  bool dynamic = false;         // moves with a non-kinematic body
  uint64_t body = 0;            // serial of the body it moves with; 0 when static
  // Exactly one is set: a body's own rigid body (its solid colliders) or one collider's object.
  BodyRecord* bodyOwner = nullptr;
  ColliderRecord* colliderOwner = nullptr;
};
