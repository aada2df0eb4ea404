/*
 * Derives a body's shape, centre of mass and inertia from its collider records and passes them to
 * Bullet with the component's settings. Create comes first, because the steps that follow work on
 * record.body. BuildCompound stores the centre of mass and the inertia per unit of mass in the
 * record, and ApplySettings multiplies that inertia by the mass, so it has to run after a rebuild
 * for the new values to reach Bullet. BodyTransform and Pivot are inverses only while
 * record.centerOfMass stays unchanged between them.
 */
#include "platform/physics/BodyBuilder.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/Rigidbody.h"

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {

// A body without solid colliders turns like a ball of half a unit.
constexpr float kBareUnitInertia = 0.1f;
// Floor for each principal moment, so that none is zero when Bullet inverts it.
constexpr float kSmallestInertia = 1e-6f;

// Volumes 1 at x = 0 and 3 at x = 4 give a centre of 12 / 4 = 3. With no solids or no volume the
// object's origin serves, which avoids dividing by zero.
glm::vec3 VolumeCentre(const std::vector<ColliderRecord*>& solids) {
  float total = 0.0f;
  glm::vec3 sum(0.0f);
  for (const ColliderRecord* s : solids) {
    total += s->volume;
    sum += s->volume * s->localPosition;
  }
  return total > 0.0f ? sum / total : glm::vec3(0.0f);
}

// Principal moments per unit of mass, with each collider's share of the mass by volume; the
// products of inertia of rotated or offset parts are left out.
glm::vec3 UnitInertia(const std::vector<ColliderRecord*>& solids, const glm::vec3& centre) {
  float total = 0.0f;
  for (const ColliderRecord* s : solids) total += s->volume;
  if (solids.empty() || total <= 0.0f) return glm::vec3(kBareUnitInertia);
  glm::vec3 inertia(0.0f);
  for (const ColliderRecord* s : solids) {
    const float share = s->volume / total;
    btVector3 local;
    // The share stands in for the mass, so the moments add up to those of a body of mass 1.
    s->shape->calculateLocalInertia(share, local);
    const glm::mat3 r = glm::mat3_cast(s->localRotation);
    const glm::vec3 d = s->localPosition - centre;
    for (int a = 0; a < 3; ++a) {
      // Column k of r is the collider's axis k seen in the body's frame; its squared components
      // spread the local moment over the body's axes.
      for (int k = 0; k < 3; ++k) inertia[a] += r[k][a] * r[k][a] * local[k];
      // Parallel axis term: the share times the squared distance from axis a. Shares 0.25 and 0.75
      // lying 3 and 1 from the centre along x add 0.25 * 9 + 0.75 * 1 = 3 about y and z, and
      // nothing about x.
      inertia[a] += share * (glm::dot(d, d) - d[a] * d[a]);
    }
  }
  return glm::max(inertia, glm::vec3(kSmallestInertia));
}

// Bullet scales motion by this factor per axis, so 0 freezes an axis and 1 leaves it free.
btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasAll(c, x) ? 0.0f : 1.0f, HasAll(c, y) ? 0.0f : 1.0f, HasAll(c, z) ? 0.0f : 1.0f);
}

}  // namespace

namespace BodyBuilder {

btTransform BodyTransform(const BodyRecord& record, const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position + rotation * record.centerOfMass));
}

// Reads the pose from Bullet and subtracts the rotated centre of mass, so the centre must still be
// the one the body was placed with.
void Pivot(const BodyRecord& record, glm::vec3& position, glm::quat& rotation) {
  const btTransform& t = record.body->getWorldTransform();
  rotation = ToGlm(t.getRotation());
  position = ToGlm(t.getOrigin()) - rotation * record.centerOfMass;
}

void Create(BodyRecord& record, const glm::vec3& position, const glm::quat& rotation) {
  record.compound = std::make_unique<btCompoundShape>();
  const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record.compound.get(),
                                                      btVector3(kBareUnitInertia, kBareUnitInertia, kBareUnitInertia));
  record.body = std::make_unique<btRigidBody>(info);
  // Bullet keeps this raw pointer, so the record must not move in memory while the body exists.
  record.body->setUserPointer(&record.tag);
  record.body->setFriction(kFriction);
  // Slow, not just still, bodies may sleep; Bullet's defaults would freeze a slow slide.
  record.body->setSleepingThresholds(0.1f, 0.1f);
  const btTransform pose = BodyTransform(record, position, rotation);
  record.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between the two transforms; setting
  // both keeps a placement from reading as motion.
  record.body->setInterpolationWorldTransform(pose);
}

void BuildCompound(BodyRecord& record) {
  glm::vec3 position;
  glm::quat rotation;
  // Must precede the change of centerOfMass. With the origin at x = 5 and the centre moving from 0
  // to 1, the origin stays at 5 while Bullet's frame goes to 6.
  Pivot(record, position, rotation);
  record.centerOfMass = VolumeCentre(record.solids);
  record.unitInertia = UnitInertia(record.solids, record.centerOfMass);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
  // Children follow the order of record.solids, so a child index in a contact also finds its
  // collider. The compound only borrows the shapes, which the collider records own.
  for (const ColliderRecord* s : record.solids) {
    compound->addChildShape(btTransform(ToBt(s->localRotation), ToBt(s->localPosition - record.centerOfMass)),
                            s->shape.get());
  }
  // The body switches to the new shape before the assignment below frees the old one.
  record.body->setCollisionShape(compound.get());
  record.compound = std::move(compound);
  const btTransform pose = BodyTransform(record, position, rotation);
  record.body->setWorldTransform(pose);
  record.body->setInterpolationWorldTransform(pose);
}

void ApplySettings(BodyRecord& record, const glm::vec3& gravity) {
  const Rigidbody& component = *record.component;
  btRigidBody& body = *record.body;
  const bool kinematic = component.isKinematic();
  if (kinematic) {
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));  // marks it static; kinematic replaces that
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    // Bullet takes a mass of zero to mean static, hence the lower bound; the inertia uses the
    // bounded mass too.
    const float mass = std::max(component.mass(), Rigidbody::kMinimumMass);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, ToBt(record.unitInertia * mass));
  }
  body.updateInertiaTensor();
  body.setLinearFactor(LinearFactor(component.constraints()));
  body.setAngularFactor(AngularFactor(component.constraints()));
  // Without this flag Bullet would overwrite the body's gravity with the world's when the body is
  // added to it.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Follows setMassProps because Bullet stores gravity as a force, multiplied by the mass it has
  // at that moment.
  body.setGravity(ToBt(!kinematic && component.useGravity() ? gravity : glm::vec3(0.0f)));
  body.setDamping(0.0f, 0.0f);  // drag is applied by the scene, the classic way
  record.tag.dynamic = !kinematic;
  record.tag.hasShape = !record.solids.empty();
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  using R = RigidbodyConstraints;
  return Factor(c, R::FreezePositionX, R::FreezePositionY, R::FreezePositionZ);
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  using R = RigidbodyConstraints;
  return Factor(c, R::FreezeRotationX, R::FreezeRotationY, R::FreezeRotationZ);
}

}  // namespace BodyBuilder
