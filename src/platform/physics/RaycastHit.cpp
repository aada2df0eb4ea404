/*
 * Derives both answers from the stored collider at each call, so that collider must still exist;
 * without one, both are null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (const Rigidbody* body = rigidbody()) return &body->transform();
  return collider ? &collider->transform() : nullptr;
}
