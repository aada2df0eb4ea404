/*
 * Carries the contact data one side receives and answers questions about the other side through
 * its collider. The body is looked up on each call, not stored.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Collision::Collision(Collider& other, glm::vec3 relativeVelocity, glm::vec3 impulse, std::vector<ContactPoint> contacts)
    : _collider(&other), _relativeVelocity(relativeVelocity), _impulse(impulse), _contacts(std::move(contacts)) {}

Rigidbody* Collision::rigidbody() const { return _collider->attachedRigidbody(); }

GameObject& Collision::gameObject() const {
  // Colliders on child objects thus report the object that holds the body.
  const Rigidbody* body = rigidbody();
  return body ? body->gameObject() : _collider->gameObject();
}

Transform& Collision::transform() const { return gameObject().transform(); }
