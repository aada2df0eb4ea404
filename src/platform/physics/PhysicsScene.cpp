/*
 * Mirrors Rigidbody and Collider components into a Bullet world and runs its steps. Components
 * register records, and changes merely set flags; SyncStructure later turns these into Bullet
 * objects in a fixed order. A body's solid colliders become children of its one compound, while
 * triggers and colliders without a body get objects of their own. Step carries Transform changes
 * into Bullet, applies queued moves and forces, simulates, writes the poses back and then delivers
 * contacts. The matrix and change stamp kept in each record tell a Transform moved by code from
 * one the scene wrote itself.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletDynamicsWorld.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {

// Scale acts first, then rotation, then translation: with scale 2, no rotation and position
// (5,0,0), the point (1,0,0) lands on (7,0,0).
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The placement of `object` in the frame of its ancestor `top`, from local values only, so it
// stays bit-exact while `top` moves.
glm::mat4 RelativeMatrix(const GameObject& object, const GameObject& top, glm::quat* rotation) {
  // Each ancestor's matrix goes on the left as the walk climbs. The local values of `top` itself
  // are left out, and an object that is `top` gets the identity.
  glm::mat4 m(1.0f);
  glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
  for (const GameObject* g = &object; g && g != &top; g = g->parent()) {
    m = LocalMatrix(g->transform()) * m;
    r = g->transform().localRotation() * r;
  }
  if (rotation) *rotation = r;
  return m;
}

const char* KindName(ColliderShape::Kind kind) {
  switch (kind) {
    case ColliderShape::Kind::Box: return "BoxCollider";
    case ColliderShape::Kind::Sphere: return "SphereCollider";
    case ColliderShape::Kind::Capsule: return "CapsuleCollider";
  }
  return "Collider";
}

// The pose sync passes over records that are not built: their Bullet side is missing or about to
// be replaced, and building places them anyway.
bool Built(const BodyRecord& r) { return r.component && r.body; }
bool Built(const ColliderRecord& r) { return r.component && r.shape && !r.needsBuild; }

template <class Record>
void EraseLeft(std::vector<std::unique_ptr<Record>>& records) {
  // Erasing frees the record, so pointers to it in other records must be cleared beforehand.
  std::erase_if(records, [](const auto& r) { return r->component == nullptr; });
}

}  // namespace

PhysicsScene::PhysicsScene(const LayerCollisionMatrix& layers)
    : _layers(layers),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<BulletDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                   _configuration.get())) {
  _world->setGravity(ToBt(_gravity));
  // With this callback set, Bullet leaves its own group and mask test out and asks the filter
  // alone, which is why objects are added below with -1 for both.
  _world->getPairCache()->setOverlapFilterCallback(&_filter);
  // Only moving objects need new bounds each step; the scene updates the ones it moves itself.
  _world->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
  // Components may outlive the scene, so their pointers to records about to be freed are cleared.
  for (const auto& b : _bodies) {
    if (b->component) b->component->_record = nullptr;
  }
  for (const auto& c : _colliders) {
    if (c->component) c->component->_record = nullptr;
  }
}

// --- components ---

BodyRecord* PhysicsScene::AddBody(Rigidbody& component) {
  // This only registers the body; the Bullet object is made by CreateBodies at the next structure
  // sync. Bodies and colliders draw serials from one counter, so no two records of a scene share
  // one.
  auto record = std::make_unique<BodyRecord>();
  record->scene = this;
  record->component = &component;
  record->serial = _nextSerial++;
  record->tag.bodyOwner = record.get();
  record->tag.body = record->serial;
  _bodies.push_back(std::move(record));
  _changed = true;
  return _bodies.back().get();
}

void PhysicsScene::RemoveBody(BodyRecord& record) {
  // The record stays until DropLeftRecords, because colliders and Bullet's world still point to it
  // or its body.
  record.component = nullptr;
  _changed = true;
}

ColliderRecord* PhysicsScene::AddCollider(Collider& component) {
  auto record = std::make_unique<ColliderRecord>();
  record->scene = this;
  record->component = &component;
  record->serial = _nextSerial++;
  record->trigger = component.isTrigger();
  record->tag.colliderOwner = record.get();
  _colliders.push_back(std::move(record));
  _changed = true;
  return _colliders.back().get();
}

void PhysicsScene::RemoveCollider(ColliderRecord& record) {
  record.component = nullptr;
  _changed = true;
}

bool PhysicsScene::IsLive(const Collider* collider, uint64_t serial) {
  // The serial catches a collider that was removed and registered again: it has a new record with
  // a higher serial, so a contact noted under the old one no longer counts as live.
  return collider && collider->_record && collider->_record->component == collider && collider->_record->serial == serial;
}

Rigidbody* PhysicsScene::AttachedBody(const Collider& collider) {
  const ColliderRecord* record = collider._record;
  // The resolved owner is used while it is current. A body that was removed but not yet dropped
  // has a null component, so the answer is then null.
  if (record && !record->needsResolve) return record->body ? record->body->component : nullptr;
  return NearestBody(collider.gameObject());
}

Rigidbody* PhysicsScene::NearestBody(const GameObject& object) {
  // The search starts at the object itself, so its own body wins over an ancestor's, and inactive
  // or disabled bodies are passed over.
  for (const GameObject* g = &object; g; g = g->parent()) {
    for (const auto& c : g->components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

// --- settings ---

void PhysicsScene::SetIgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  _layers.SetIgnore(layer1, layer2, ignore);
  // The tags hold copies of the matrix rows, so every tag has to be refreshed. BuildBodies re-adds
  // just the bodies whose row really changed, while colliders with an object of their own are
  // re-added regardless.
  for (const auto& b : _bodies) b->needsSettings = true;
  for (const auto& c : _colliders) c->needsReadd = true;
  _changed = true;
}

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
  _gravity = gravity;
  _world->setGravity(ToBt(gravity));
  // The settings pass hands each body the new gravity and also wakes it, so a sleeping body
  // responds.
  for (const auto& b : _bodies) b->needsSettings = true;
  _changed = true;
}

// --- lookups ---

ColliderRecord* PhysicsScene::ColliderAt(const btCollisionObject& object, int childIndex) const {
  const ProxyTag* tag = PairFilter::TagOf(&object);
  if (!tag) return nullptr;
  if (tag->colliderOwner) return tag->colliderOwner;
  const std::vector<ColliderRecord*>& solids = tag->bodyOwner->solids;
  // Relies on the compound's children standing in the same order as `solids`; an index outside the
  // list gives null.
  return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(childIndex)]
                                                                         : nullptr;
}

ColliderRecord* PhysicsScene::ColliderWithShape(const btCollisionObject& object, const btCollisionShape* shape) const {
  const ProxyTag* tag = PairFilter::TagOf(&object);
  if (!tag) return nullptr;
  if (tag->colliderOwner) return tag->colliderOwner;
  // Compares shape pointers, so unlike ColliderAt it needs no child index.
  for (ColliderRecord* s : tag->bodyOwner->solids) {
    if (s->shape.get() == shape) return s;
  }
  return nullptr;
}

// --- structure ---

void PhysicsScene::SyncStructure() {
  if (!_changed) return;
  // The order below matters. Bodies must exist before colliders look for their owner, the owner
  // decides whether a shape goes into a compound, and the compounds need finished shapes.
  // Re-adding comes last because BuildBodies may still flag triggers for it.
  _changed = false;
  DropLeftRecords();
  CreateBodies();
  ResolveColliders();
  BuildColliders();
  BuildBodies();
  for (const auto& c : _colliders) {
    if (c->needsReadd && c->object) Readd(*c);
    c->needsReadd = false;
  }
  // By now the compounds that held these shapes have been rebuilt, so nothing in the world points
  // to them.
  _retiredShapes.clear();
}

void PhysicsScene::Remove(btCollisionObject& object) {
  // Uses the object's shape and pose to find its neighbours, so both must still be the old ones
  // when Remove is called.
  WakeAround(object);
  _world->removeCollisionObject(&object);
}

void PhysicsScene::WakeAround(const btCollisionObject& object) {
  // Bullet leaves bodies asleep when what they rest on goes; they must fall.
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (body && !body->isStaticOrKinematicObject()) body->activate(true);
      return true;
    }
  } waker;
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  // Twice the contact offset, 0.02 on each side: when a box with its top at height 1 goes, bodies
  // whose bounds reach down to 1.02 are woken.
  const btVector3 margin(2 * ContactTracker::kContactOffset, 2 * ContactTracker::kContactOffset,
                         2 * ContactTracker::kContactOffset);
  _broadphase->aabbTest(low - margin, high + margin, waker);
}

void PhysicsScene::DropLeftRecords() {
  // Colliders go before bodies, since Detach writes to the body's record and a body dropped first
  // would leave it a dangling pointer.
  for (const auto& c : _colliders) {
    if (c->component) continue;
    if (c->object) Remove(*c->object);
    Detach(*c);
    // The body's compound may still hold the shape until it is rebuilt below.
    if (c->shape) _retiredShapes.push_back(std::move(c->shape));
  }
  EraseLeft(_colliders);
  for (const auto& b : _bodies) {
    if (b->component) continue;
    if (b->body && b->body->getBroadphaseHandle()) Remove(*b->body);
    // needsBuild is set here as well because ResolveColliders skips a collider that has a shape
    // and an unchanged owner. One that finds no new body would compare null with null and keep its
    // old shape without an object of its own.
    for (ColliderRecord* c : b->solids) c->body = nullptr, c->needsResolve = true, c->needsBuild = true;
    for (ColliderRecord* c : b->triggers) c->body = nullptr, c->needsResolve = true, c->needsBuild = true;
  }
  EraseLeft(_bodies);
}

void PhysicsScene::CreateBodies() {
  for (const auto& b : _bodies) {
    if (b->body) continue;
    const Transform& t = b->component->transform();
    BodyBuilder::Create(*b, t.position(), t.rotation());
    // Velocities held in the record before the Bullet body existed are carried over.
    b->body->setLinearVelocity(ToBt(b->velocity));
    b->body->setAngularVelocity(ToBt(b->angularVelocity));
    // Noting the matrix the body was built from keeps the next pose sync from taking it for a
    // teleport.
    b->writtenMatrix = t.localToWorldMatrix();
    b->scale = t.lossyScale();
    b->layer = b->component->gameObject().layer();
    b->needsBuild = b->needsSettings = true;
    // Colliders below it may have belonged to an ancestor's body or been static until now.
    b->component->gameObject().Walk(
        [](GameObject& go) {
          for (const auto& comp : go.components()) {
            auto* collider = dynamic_cast<Collider*>(comp.get());
            if (collider && collider->_record) collider->_record->needsResolve = true;
          }
          return true;
        },
        false);
  }
}

void PhysicsScene::ResolveColliders() {
  for (const auto& c : _colliders) {
    if (!c->needsResolve) continue;
    c->needsResolve = false;
    const GameObject& go = c->component->gameObject();
    // SyncColliderPose compares against this parent to notice that the object was moved in the
    // hierarchy.
    c->sourceParent = go.parent();
    const Rigidbody* found = NearestBody(go);
    // A body without a record, or one registered in another scene, counts as none, so the collider
    // becomes static here.
    BodyRecord* body = found && found->_record && found->_record->scene == this ? found->_record : nullptr;
    // A new collider has no shape yet, so it goes on to be built even when it finds no body.
    if (body == c->body && c->shape) continue;
    Detach(*c);
    c->body = body;
    if (body) (c->trigger ? body->triggers : body->solids).push_back(c.get());
    // Triggers stay out of the compound, so gaining one does not call for a rebuild of the body.
    if (body && !c->trigger) body->needsBuild = true;
    c->needsBuild = true;
  }
}

void PhysicsScene::Detach(ColliderRecord& record) {
  if (!record.body) return;
  // Erasing from both lists is harmless where the record is absent, and does not depend on the
  // trigger flag.
  std::erase(record.body->solids, &record);
  std::erase(record.body->triggers, &record);
  // The compound still has this collider as a child until BuildBodies makes it anew.
  if (record.inCompound) record.body->needsBuild = true;
  record.inCompound = false;
  record.body = nullptr;
}

void PhysicsScene::BuildColliders() {
  for (const auto& c : _colliders) {
    if (c->needsBuild) BuildCollider(*c);
  }
}

void PhysicsScene::BuildCollider(ColliderRecord& record) {
  const Collider& collider = *record.component;
  // The old object leaves the world while its shape is still alive; the shape is then retired
  // rather than freed, as a compound may hold it.
  if (record.object) {
    Remove(*record.object);
    record.object.reset();
  }
  if (record.shape) _retiredShapes.push_back(std::move(record.shape));
  record.layer = collider.gameObject().layer();
  // Must precede the shape's construction, which reads the sourceScale set here.
  PlaceCollider(record);
  const ColliderShape description = collider.Shape();
  BuiltShape built = ShapeFactory::Build(description, record.sourceScale,
                                         std::string(KindName(description.kind)) + " on '" + collider.name() + "'");
  record.shape = std::move(built.shape);
  record.volume = built.volume;
  record.needsBuild = false;
  record.needsReadd = false;
  record.inCompound = record.body && !record.trigger;
  if (record.inCompound) {
    record.body->needsBuild = true;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.shape.get());
  object->setFriction(BodyBuilder::kFriction);
  // Solids with a body have returned above, so a record with a body is a trigger here; it is
  // kinematic because the scene moves it along with the body.
  int flags = record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&record.tag);
  if (!record.body) object->setWorldTransform(btTransform(ToBt(record.localRotation), ToBt(record.localPosition)));
  // The tag must be complete before the object is added, as the filter reads it when the first
  // pairs form.
  ProxyTagFor(record);
  record.object = std::move(object);
  // Needs record.object to be set and comes before the add, so that the object enters the
  // broadphase at its true place.
  if (record.body) PlaceAttachedTriggers(*record.body);
  _world->addCollisionObject(record.object.get(), -1, -1);
  // Static objects sleep so that pairs where nothing moves are not tested again; a static trigger
  // wakes for one step whenever it enters or moves, so that what already lies inside is noticed.
  // Triggers on a body stay awake, as the body may move them at any step.
  record.object->forceActivationState(record.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  WakeStaticTrigger(record);
}

void PhysicsScene::WakeStaticTrigger(ColliderRecord& record) {
  if (record.body || !record.trigger || !record.object) return;
  record.object->forceActivationState(ACTIVE_TAG);
  // Lets LetStaticTriggersSleep skip its walk over all colliders after steps in which no static
  // trigger was woken.
  _staticTriggersAwake = true;
}

// After a step the pairs of the woken triggers hold their contacts, which stay while nothing moves.
void PhysicsScene::LetStaticTriggersSleep() {
  if (!_staticTriggersAwake) return;
  _staticTriggersAwake = false;
  for (const auto& c : _colliders) {
    if (c->trigger && !c->body && c->object) c->object->forceActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsScene::PlaceCollider(ColliderRecord& record) {
  const Collider& collider = *record.component;
  const Transform& t = collider.transform();
  record.sourceScale = t.lossyScale();
  if (!record.body) {
    record.sourceMatrix = t.localToWorldMatrix();
    // Without a body the placement is in world space, and the full matrix already contains every
    // ancestor's scale.
    record.localPosition = glm::vec3(record.sourceMatrix * glm::vec4(collider.center(), 1.0f));
    record.localRotation = t.rotation();
    return;
  }
  const GameObject& top = record.body->component->gameObject();
  glm::quat rotation;
  record.sourceMatrix = RelativeMatrix(collider.gameObject(), top, &rotation);
  // The relative matrix leaves out the body object's own scale, so it is multiplied in here: with
  // a body scaled by 2, a child at (1,0,0) with its center at zero sits at (2,0,0). The result is
  // measured from the body's pivot and unrotated by it.
  record.localPosition = top.transform().lossyScale() * glm::vec3(record.sourceMatrix * glm::vec4(collider.center(), 1.0f));
  record.localRotation = rotation;
}

void PhysicsScene::ProxyTagFor(ColliderRecord& record) const {
  ProxyTag& tag = record.tag;
  tag.layerBit = 1u << record.layer;
  tag.collidesWith = _layers.Row(record.layer);
  tag.trigger = record.trigger;
  tag.body = record.body ? record.body->serial : 0;
  // A copy of the body's flag, so it goes stale when the body changes kind; BuildBodies then flags
  // the triggers to be re-added.
  tag.dynamic = record.body && record.body->tag.dynamic;
  tag.hasShape = true;
}

void PhysicsScene::Readd(ColliderRecord& record) {
  ProxyTagFor(record);
  Remove(*record.object);
  _world->addCollisionObject(record.object.get(), -1, -1);
  WakeStaticTrigger(record);
}

void PhysicsScene::BuildBodies() {
  for (const auto& b : _bodies) {
    if (!b->needsBuild && !b->needsSettings) continue;
    btRigidBody& body = *b->body;
    // Kept to compare with the new tag, both for the re-add decision and for telling the triggers.
    const ProxyTag before = b->tag;
    b->tag.layerBit = 1u << b->layer;
    b->tag.collidesWith = _layers.Row(b->layer);
    const bool wasInWorld = body.getBroadphaseHandle() != nullptr;
    const bool wasKinematic = body.isKinematicObject();
    // Bullet files bodies by kind and filters pairs only when they form: such changes re-add it.
    const bool readd = !wasInWorld || b->needsBuild || wasKinematic != b->component->isKinematic() ||
                       before.layerBit != b->tag.layerBit || before.collidesWith != b->tag.collidesWith;
    // Comes before the compound is rebuilt, so that the neighbours around the old shape are woken.
    if (readd && wasInWorld) Remove(body);
    if (b->needsBuild) BodyBuilder::BuildCompound(*b);
    BodyBuilder::ApplySettings(*b, _gravity);
    // A body that changes kind starts at rest instead of keeping, say, its sweep velocity. One not
    // yet in the world is exempt, which preserves the velocity CreateBodies gave it.
    if (wasInWorld && wasKinematic != body.isKinematicObject()) {
      body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (readd) _world->addRigidBody(&body, -1, -1);
    body.activate(true);
    if (before.dynamic != b->tag.dynamic) {
      for (ColliderRecord* t : b->triggers) t->needsReadd = true;
    }
    b->needsBuild = b->needsSettings = false;
  }
}

// --- poses ---

void PhysicsScene::SyncTransforms() {
  // The two loops raise flags as well as move things, so the structure sync follows them. Triggers
  // on bodies are placed last, when the poses of their bodies are settled.
  for (const auto& b : _bodies) {
    if (Built(*b)) SyncBodyPose(*b);
  }
  for (const auto& c : _colliders) {
    if (Built(*c)) SyncColliderPose(*c);
  }
  SyncStructure();
  for (const auto& b : _bodies) {
    if (Built(*b)) PlaceAttachedTriggers(*b);
  }
}

void PhysicsScene::SyncBodyPose(BodyRecord& record) {
  const GameObject& go = record.component->gameObject();
  if (go.layer() != record.layer) {
    record.layer = go.layer();
    record.needsSettings = _changed = true;
  }
  const Transform& t = go.transform();
  const uint64_t stamp = t.changeStamp();
  if (stamp == record.writtenStamp) return;  // untouched since: no matrix to compare
  // Noted even if the matrix turns out equal, so that the next sync can stop at the stamp.
  record.writtenStamp = stamp;
  const glm::mat4 m = t.localToWorldMatrix();
  if (m == record.writtenMatrix) return;
  record.writtenMatrix = m;
  const glm::vec3 scale = t.lossyScale();
  if (scale != record.scale) {
    record.scale = scale;
    record.needsBuild = _changed = true;
    // Shapes are built with the scale baked in, so a new scale means new shapes and not just a new
    // compound.
    for (ColliderRecord* c : record.solids) c->needsBuild = true;
    for (ColliderRecord* c : record.triggers) c->needsBuild = true;
  }
  // Moved by code: a teleport, so no sweep velocity even for a kinematic body.
  const btTransform pose = BodyBuilder::BodyTransform(record, t.position(), t.rotation());
  record.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; setting
  // both to the same pose makes it zero.
  record.body->setInterpolationWorldTransform(pose);
  record.body->activate(true);
  // Automatic bounds updates are off, so a body that was moved while asleep or static would
  // otherwise keep its old bounds.
  if (record.body->getBroadphaseHandle()) _world->updateSingleAabb(record.body.get());
}

void PhysicsScene::SyncColliderPose(ColliderRecord& record) {
  if (record.body && !record.body->component) return;  // re-resolved by the structure sync
  const GameObject& go = record.component->gameObject();
  if (go.parent() != record.sourceParent) {
    record.needsResolve = _changed = true;
    return;
  }
  if (go.layer() != record.layer) {
    record.layer = go.layer();
    // A solid in a compound has no object to re-add; queries read its new layer straight from the
    // record.
    record.needsReadd = record.object != nullptr;
    _changed = _changed || record.needsReadd;
  }
  if (record.body && &go == &record.body->component->gameObject()) return;  // moves with the body
  const uint64_t stamp = go.transform().changeStamp();
  if (stamp == record.sourceStamp) return;
  record.sourceStamp = stamp;
  const glm::mat4 m = record.body ? RelativeMatrix(go, record.body->component->gameObject(), nullptr)
                                  : go.transform().localToWorldMatrix();
  // For a collider below a body this matrix does not change as the body moves, so a change of
  // stamp that came from the body alone ends here.
  if (m == record.sourceMatrix) return;
  // Copied because PlaceCollider overwrites sourceScale.
  const glm::vec3 scale = record.sourceScale;
  PlaceCollider(record);
  if (record.sourceScale != scale) {
    record.needsBuild = _changed = true;
  } else if (record.inCompound) {
    const auto& solids = record.body->solids;
    const int index = static_cast<int>(std::find(solids.begin(), solids.end(), &record) - solids.begin());
    record.body->compound->updateChildTransform(
        index, btTransform(ToBt(record.localRotation), ToBt(record.localPosition - record.body->centerOfMass)));
    if (record.body->body->getBroadphaseHandle()) _world->updateSingleAabb(record.body->body.get());
  } else if (!record.body) {
    // Triggers on a body match none of these branches; SyncTransforms places them at its end.
    record.object->setWorldTransform(btTransform(ToBt(record.localRotation), ToBt(record.localPosition)));
    _world->updateSingleAabb(record.object.get());
    WakeStaticTrigger(record);
  }
}

void PhysicsScene::PlaceAttachedTriggers(const BodyRecord& record) {
  if (record.triggers.empty()) return;
  glm::vec3 position;
  glm::quat rotation;
  BodyBuilder::Pivot(record, position, rotation);
  for (ColliderRecord* t : record.triggers) {
    if (!t->object) continue;
    // The local offset turns with the body: with the pivot at (10,0,0) and a quarter turn about y,
    // a trigger at local (0,0,1) stands at (11,0,0).
    t->object->setWorldTransform(
        btTransform(ToBt(rotation * t->localRotation), ToBt(position + rotation * t->localPosition)));
    if (t->object->getBroadphaseHandle()) _world->updateSingleAabb(t->object.get());
  }
}

// --- step ---

void PhysicsScene::Step(float dt) {
  SyncTransforms();
  for (const auto& b : _bodies) {
    if (!Built(*b)) continue;
    // The triggers stand where the sync above put them unless a command moved the body.
    if (ApplyCommands(*b, dt)) PlaceAttachedTriggers(*b);
  }
  // With 0 substeps Bullet advances by exactly dt in one step, without splitting or interpolating.
  _world->stepSimulation(dt, 0);
  LetStaticTriggersSleep();
  for (const auto& b : _bodies) {
    if (!Built(*b)) continue;
    // Attached triggers are moved again because the step moved their body but not them.
    if (WriteBack(*b)) PlaceAttachedTriggers(*b);
  }
  _contacts.Collect(*_dispatcher, *this);
  // Runs last, after the loops over the records, so callbacks see the written Transforms and may
  // add or remove components.
  _contacts.Deliver();
}

bool PhysicsScene::ApplyCommands(BodyRecord& record, float dt) {
  btRigidBody& body = *record.body;
  const bool kinematic = body.isKinematicObject();
  record.movedPosition.reset();
  const bool moved = record.movePosition || record.moveRotation;
  if (moved) {
    glm::vec3 position;
    glm::quat rotation;
    BodyBuilder::Pivot(record, position, rotation);
    // A move without a rotation, or the reverse, keeps the body's present value for the other.
    position = record.movePosition.value_or(position);
    rotation = glm::normalize(record.moveRotation.value_or(rotation));
    const btTransform target = BodyBuilder::BodyTransform(record, position, rotation);
    // A kinematic body is swept there from its last pose, so what it meets is pushed at its speed.
    body.setWorldTransform(target);
    if (kinematic) {
      // WriteBack hands exactly this pose to the Transform; the empty optional tells it that no
      // move was asked for.
      record.movedPosition = position;
      record.movedRotation = rotation;
    }
    body.activate(true);
    if (body.getBroadphaseHandle()) _world->updateSingleAabb(&body);
  }
  if (!kinematic) ApplyForces(record, dt);
  record.movePosition.reset();
  record.moveRotation.reset();
  // Cleared for kinematic bodies too, so forces given to one are dropped and do not burst out when
  // it becomes dynamic.
  record.force = record.acceleration = record.impulse = record.velocityChange = glm::vec3(0.0f);
  record.torque = record.angularAcceleration = record.angularImpulse = record.angularVelocityChange = glm::vec3(0.0f);
  // Taken after the impulses but before the solver runs, so for a dynamic body it is the speed
  // with which it enters the step.
  record.stepVelocity = ToGlm(body.getLinearVelocity());
  return moved;
}

void PhysicsScene::ApplyForces(BodyRecord& record, float dt) {
  btRigidBody& body = *record.body;
  const glm::vec3 zero(0.0f);
  const bool pushed = record.force != zero || record.acceleration != zero || record.impulse != zero ||
                      record.velocityChange != zero || record.torque != zero || record.angularAcceleration != zero ||
                      record.angularImpulse != zero || record.angularVelocityChange != zero;
  if (pushed) body.activate(true);
  // A sleeping body that nothing pushed is left alone, drag included.
  if (!body.isActive()) return;
  const Rigidbody& component = *record.component;
  // Dividing slows the body without turning it round, however large the drag: speed 10 with drag 5
  // and dt 0.02 gives 10 / 1.1, about 9.09.
  btVector3 v = body.getLinearVelocity() / (1.0f + component.drag() * dt);
  btVector3 w = body.getAngularVelocity() / (1.0f + component.angularDrag() * dt);
  // With dt 0.02, acceleration 10 adds 0.2, a velocity change of 1 adds 1, and an impulse of 6 on
  // mass 2 adds 3, so 4.2 in all. The linear factor then cancels any axis where it is 0.
  v += (ToBt(record.acceleration * dt + record.velocityChange) + ToBt(record.impulse) * body.getInvMass()) *
       body.getLinearFactor();
  w += (ToBt(record.angularAcceleration * dt + record.angularVelocityChange) +
        body.getInvInertiaTensorWorld() * ToBt(record.angularImpulse)) *
       body.getAngularFactor();
  body.setLinearVelocity(v);
  body.setAngularVelocity(w);
  // Force and torque are left to Bullet, which applies mass and dt during the step and clears them
  // afterwards.
  body.applyCentralForce(ToBt(record.force));
  body.applyTorque(ToBt(record.torque));
}

bool PhysicsScene::WriteBack(BodyRecord& record) {
  btRigidBody& body = *record.body;
  Transform& t = record.component->transform();
  if (body.isKinematicObject()) {
    // The step has just worked out the sweep velocity of a kinematic body, so it replaces the
    // value noted before.
    record.stepVelocity = ToGlm(body.getLinearVelocity());
    if (!record.movedPosition) return false;
    t.SetPositionAndRotation(*record.movedPosition, record.movedRotation);
  } else {
    // A sleeping body has not moved, so its Transform is left untouched and its stamp stays the
    // same.
    if (!body.isActive()) return false;
    glm::vec3 position;
    glm::quat rotation;
    BodyBuilder::Pivot(record, position, rotation);
    t.SetPositionAndRotation(position, rotation);
  }
  // Records the scene's own write, so the next SyncBodyPose does not mistake it for a move by code
  // and teleport the body.
  record.writtenMatrix = t.localToWorldMatrix();
  record.writtenStamp = t.changeStamp();
  return true;
}
