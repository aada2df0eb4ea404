/*
 * Refreshes the bounds of awake objects and of static triggers even when asleep; other sleepers
 * wait unless m_forceUpdateAllAabbs is set.
 */
#include "platform/physics/BulletDynamicsWorld.h"

bool BulletDynamicsWorld::IsStaticTrigger(const btCollisionObject& object) {
  constexpr int kStaticTrigger = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Comparing with the whole mask demands both flags, not just one.
  return (object.getCollisionFlags() & kStaticTrigger) == kStaticTrigger;
}

void BulletDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (m_forceUpdateAllAabbs || object->isActive() || IsStaticTrigger(*object)) updateSingleAabb(object);
  }
}
