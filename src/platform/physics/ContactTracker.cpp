/*
 * Turns Bullet's contact manifolds into Enter, Stay and Exit callbacks by comparing the pairs
 * touching now with those of the step before. Each step needs Collect, then Deliver: the first
 * fills _current, sorted and with one entry per pair, and the second walks it beside _previous and
 * swaps the two. A pair stores its normals, impulse and relative velocity as the collider with the
 * lower instance id sees them, and SendSide flips them for the other.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

using BulletMath::ToGlm;

namespace {

// Uses the velocity saved when the step began, since the solver has changed the current one by
// now. Spin is not included.
glm::vec3 VelocityOf(const ColliderRecord& record) {
  return record.body ? record.body->stepVelocity : glm::vec3(0.0f);
}

// Bullet keeps points in a manifold while the shapes are still slightly apart, so having contacts
// does not prove touching; the distance does.
int FirstTouching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() < ContactTracker::kContactOffset) return i;
  }
  return -1;
}

template <class P>
bool KeyLess(const P& a, const P& b) {
  return std::tie(a.loId, a.hiId) < std::tie(b.loId, b.hiId);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, const PhysicsScene& scene) {
  _current.clear();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const int first = FirstTouching(manifold);
    if (first < 0) continue;
    const btManifoldPoint& p = manifold.getContactPoint(first);
    // The first touching point's child indices decide the colliders for the whole manifold.
    const ColliderRecord* a = scene.ColliderAt(*manifold.getBody0(), p.m_index0);
    const ColliderRecord* b = scene.ColliderAt(*manifold.getBody1(), p.m_index1);
    if (!a || !b || !a->component || !b->component) continue;
    // Ordering by id gives a pair the same key whichever body Bullet lists first.
    const bool aLow = a->component->GetInstanceID() < b->component->GetInstanceID();
    const ColliderRecord& lo = aLow ? *a : *b;
    const ColliderRecord& hi = aLow ? *b : *a;
    Pair pair;
    pair.loId = lo.component->GetInstanceID();
    pair.hiId = hi.component->GetInstanceID();
    pair.lo = lo.component;
    pair.hi = hi.component;
    pair.loSerial = lo.serial;
    pair.hiSerial = hi.serial;
    pair.trigger = a->trigger || b->trigger;
    if (!pair.trigger) {
      // Bullet's normal points from body1 toward body0.
      const float sign = aLow ? 1.0f : -1.0f;
      for (int i = first; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= kContactOffset) continue;
        // With the lower id on body0 the normal already points toward it; otherwise it is
        // reversed.
        const glm::vec3 normal = sign * ToGlm(point.m_normalWorldOnB);
        const glm::vec3 middle = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
        pair.points.push_back({middle, normal, point.getDistance()});
        pair.impulse += normal * point.getAppliedImpulse();
      }
      // With lo at 2 and hi at -1 along x this stores -3, and hi later hears 3.
      pair.relativeVelocity = VelocityOf(hi) - VelocityOf(lo);
    }
    _current.push_back(std::move(pair));
  }
  // Compound bodies can yield several manifolds for one pair. Sorting puts them side by side, as
  // Merge requires, and a stable sort keeps their points in the dispatcher's order.
  std::stable_sort(_current.begin(), _current.end(), KeyLess<Pair>);
  Merge(_current);
}

// Compacts in place, with out counting the entries kept. Keys (1,2), (1,2), (1,3) become two: the
// second is folded into slot 0 and the third moves to slot 1. The relative velocity of the first
// entry stands for all.
void ContactTracker::Merge(std::vector<Pair>& pairs) {
  size_t out = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (out > 0 && pairs[out - 1].loId == pairs[i].loId && pairs[out - 1].hiId == pairs[i].hiId) {
      Pair& kept = pairs[out - 1];
      kept.points.insert(kept.points.end(), pairs[i].points.begin(), pairs[i].points.end());
      kept.impulse += pairs[i].impulse;
      continue;
    }
    if (out != i) pairs[out] = std::move(pairs[i]);
    ++out;
  }
  pairs.resize(out);
}

// If (1,2) and (1,4) touched before and (1,2) and (1,3) touch now, the calls are Stay for (1,2),
// Enter for (1,3) and Exit for (1,4). An Exit carries the contact data of the last step in which
// the pair touched.
void ContactTracker::Deliver() {
  // Both lists are sorted by pair; one walk gives every pair its one event, in pair order.
  size_t i = 0, j = 0;
  while (i < _previous.size() || j < _current.size()) {
    if (j < _current.size() && (i == _previous.size() || KeyLess(_current[j], _previous[i]))) {
      Send(_current[j++], Phase::Enter);
    } else if (j == _current.size() || KeyLess(_previous[i], _current[j])) {
      Send(_previous[i++], Phase::Exit);
    } else {
      // The same colliders, but one of them may have left and come back since.
      const bool same = _previous[i].loSerial == _current[j].loSerial && _previous[i].hiSerial == _current[j].hiSerial;
      // A changed serial means a fresh record, so the pair enters anew and its earlier contact
      // gets no Exit.
      Send(_current[j++], same ? Phase::Stay : Phase::Enter);
      ++i;
    }
  }
  // This step's pairs become the next comparison's past; Collect clears the list swapped back.
  std::swap(_previous, _current);
}

void ContactTracker::Send(const Pair& pair, Phase phase) {
  Collider* lo = pair.lo.get();
  Collider* hi = pair.hi.get();
  if (!PhysicsScene::IsLive(lo, pair.loSerial) || !PhysicsScene::IsLive(hi, pair.hiSerial)) return;
  SendSide(*lo, *hi, pair, true, phase);
  SendSide(*hi, *lo, pair, false, phase);
}

// Builds one Collision for all listeners on this side. A trigger pair leaves it empty, which
// selects the trigger callbacks below.
void ContactTracker::SendSide(Collider& self, Collider& other, const Pair& pair, bool lowSide, Phase phase) {
  const uint64_t selfSerial = lowSide ? pair.loSerial : pair.hiSerial;
  const uint64_t otherSerial = lowSide ? pair.hiSerial : pair.loSerial;
  std::optional<Collision> collision;
  if (!pair.trigger) {
    std::vector<ContactPoint> points = pair.points;
    if (!lowSide) {
      for (ContactPoint& p : points) p.normal = -p.normal;
    }
    const float sign = lowSide ? 1.0f : -1.0f;
    collision.emplace(other, sign * pair.relativeVelocity, sign * pair.impulse, std::move(points));
  }
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  // The second slot stays null when the body sits on the collider's own object, so no object hears
  // twice.
  if (const Rigidbody* body = PhysicsScene::AttachedBody(self); body && &body->gameObject() != objects[0]) {
    objects[1] = &body->gameObject();
  }
  for (GameObject* go : objects) {
    // The size is read again on each turn because a callback may add or remove components.
    for (size_t k = 0; go && k < go->components().size(); ++k) {
      // A callback before this one may have taken either collider out.
      if (!PhysicsScene::IsLive(&self, selfSerial) || !PhysicsScene::IsLive(&other, otherSerial)) return;
      Component& c = *go->components()[k];
      // Components that are not behaviours have no enabled state to check and are called
      // regardless.
      if (const Behaviour* b = AsBehaviour(c); b && !b->isActiveAndEnabled()) continue;
      if (collision) {
        if (phase == Phase::Enter) c.OnCollisionEnter(*collision);
        else if (phase == Phase::Stay) c.OnCollisionStay(*collision);
        else c.OnCollisionExit(*collision);
      } else {
        if (phase == Phase::Enter) c.OnTriggerEnter(other);
        else if (phase == Phase::Stay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
      }
    }
  }
}

// Runs the dynamic_cast once per concrete type and remembers the answer, so later components of
// that type need only a lookup and a static_cast.
const Behaviour* ContactTracker::AsBehaviour(const Component& component) {
  const std::type_info* type = &typeid(component);
  auto known = _behaviourTypes.find(type);
  if (known == _behaviourTypes.end())
    known = _behaviourTypes.emplace(type, dynamic_cast<const Behaviour*>(&component) != nullptr).first;
  return known->second ? static_cast<const Behaviour*>(&component) : nullptr;
}
