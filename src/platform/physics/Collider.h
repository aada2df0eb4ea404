#pragma once
// Base of the shapes the simulation knows. A collider moves with the nearest enabled Rigidbody on
// its object or an ancestor (its attached body; colliders on child objects make a compound body);
// without one it is static, and moving its Transform moves it before the next step. The object's
// lossy scale scales the shape. Changes made between steps (fields, enabled, layer, re-parenting
// the collider's own object) take effect at the next step or query.
//
// Contacts arrive after each physics step, per pair of colliders:
//  - A pair is tested only when the two layers collide (Settings/physics.json, "ignore") and the
//    colliders do not share a body. A body's solid colliders collide on the layer of the body's
//    object; triggers and queries use the layer of each collider's own object.
//  - Two solid colliders report collisions only when at least one of them moves with a
//    non-kinematic body. When either is a trigger, the pair reports trigger contacts (and pushes
//    nothing) when at least one of them moves with a body, kinematic or not.
//  - Touching means within 0.01 units (negative separation is overlap).
//  - Each step a pair gets one of Enter (began touching), Stay (still touching) or Exit (stopped
//    touching, or stopped being tested after a layer, kinematic or body change).
//  - Callbacks go to the components of both colliders' objects and of the objects of their attached
//    bodies (once per object); behaviours that are not active and enabled are skipped.
//  - Order: pairs sorted by the instance ids of their colliders (lower first); in each pair the
//    lower id's side hears first.
//  - A collider that is disabled, whose object is deactivated or destroyed, or whose isTrigger
//    changes leaves the simulation at once: its pairs end silently, with no Exit on either side.
//    Enabled again while still overlapping, it gets a fresh Enter at the next step. Callbacks
//    queued in the same step for a collider that a callback before them disabled are skipped.
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/navigation/INavMeshGeometry.h"
#include "platform/physics/ColliderShape.h"

class Rigidbody;
struct ColliderRecord;
template <class T>
class TypeBuilder;

class Collider : public Behaviour, public INavMeshGeometry {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  // In the collider's own space, before its object's scale.
  glm::vec3 center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void AppendNavGeometry(NavGeometryBuilder& builder) const override;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  Collider() = default;
  // Derived setters call this so the simulation rebuilds the shape.
  void ShapeChanged();

  bool _isTrigger = false;
  glm::vec3 _center{0.0f};

 private:
  friend class PhysicsScene;
  ColliderRecord* _record = nullptr;
};
