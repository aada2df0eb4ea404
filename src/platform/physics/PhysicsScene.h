#pragma once
// The simulation behind a PhysicsWorld: the Bullet world, one record per enabled Rigidbody and
// Collider, and the per-step pipeline (pick up changes, step, write poses, contacts). Components
// flag their records; objects enter, leave and are rebuilt in Bullet only in SyncStructure, which
// runs before each step and each query. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Physics.h"

class Collider;
class GameObject;
class Rigidbody;

class PhysicsScene {
 public:
  explicit PhysicsScene(const LayerCollisionMatrix& layers);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  BodyRecord* AddBody(Rigidbody& component);
  void RemoveBody(BodyRecord& record);
  ColliderRecord* AddCollider(Collider& component);
  void RemoveCollider(ColliderRecord& record);
  // A record's flags were set; the next sync looks at it.
  void MarkChanged() { _changed = true; }

  void Step(float dt);
  // Applies added, removed and changed components to Bullet.
  void SyncStructure();
  // Picks up Transforms and layers changed by code (teleports), then the structure.
  void SyncTransforms();

  const LayerCollisionMatrix& layers() const { return _layers; }
  void SetIgnoreLayerCollision(int layer1, int layer2, bool ignore);
  glm::vec3 gravity() const { return _gravity; }
  void SetGravity(const glm::vec3& gravity);
  bool queriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

  btDiscreteDynamicsWorld& world() { return *_world; }
  // The collider behind a Bullet object; childIndex picks a body's solid collider.
  ColliderRecord* ColliderAt(const btCollisionObject& object, int childIndex) const;
  ColliderRecord* ColliderWithShape(const btCollisionObject& object, const btCollisionShape* shape) const;
  // Whether `collider` is still in the simulation as the record with `serial`.
  static bool IsLive(const Collider* collider, uint64_t serial);
  // The body a collider moves with, as the simulation has it (or would after the next sync).
  static Rigidbody* AttachedBody(const Collider& collider);
  // The nearest active and enabled Rigidbody on `object` or an ancestor.
  static Rigidbody* NearestBody(const GameObject& object);

 private:
  void DropLeftRecords();
  void CreateBodies();
  void ResolveColliders();
  void BuildColliders();
  void BuildBodies();
  void Readd(ColliderRecord& record);
  void Remove(btCollisionObject& object);
  void WakeAround(const btCollisionObject& object);
  void WakeStaticTrigger(ColliderRecord& record);
  void LetStaticTriggersSleep();
  void BuildCollider(ColliderRecord& record);
  void PlaceCollider(ColliderRecord& record);
  void SyncBodyPose(BodyRecord& record);
  void SyncColliderPose(ColliderRecord& record);
  // Each says whether it moved the body.
  bool ApplyCommands(BodyRecord& record, float dt);
  void ApplyForces(BodyRecord& record, float dt);
  bool WriteBack(BodyRecord& record);
  void PlaceAttachedTriggers(const BodyRecord& record);
  void Detach(ColliderRecord& record);
  void ProxyTagFor(ColliderRecord& record) const;

  LayerCollisionMatrix _layers;
  glm::vec3 _gravity{0.0f, -Physics::kStandardGravity, 0.0f};
  bool _queriesHitTriggers = true;
  bool _changed = false;
  bool _staticTriggersAwake = false;
  uint64_t _nextSerial = 1;

  // Declared in build order; the world goes first (it unhooks the objects it still holds).
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  PairFilter _filter;
  std::vector<std::unique_ptr<BodyRecord>> _bodies;
  std::vector<std::unique_ptr<ColliderRecord>> _colliders;
  std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;  // until the bodies holding them rebuild
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  ContactTracker _contacts;
};
