#pragma once
// The Bullet world of a PhysicsScene. Static triggers sleep, so that Bullet skips their pairs with
// resting bodies (nothing there can change), yet their bounds are refreshed every step as if they
// were awake: the broadphase then meets its pairs in the same order as when triggers never slept,
// and a seeded run plays exactly as before. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;

  static bool IsStaticTrigger(const btCollisionObject& object);
};
