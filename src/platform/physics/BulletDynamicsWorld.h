#pragma once
// The Bullet world of a PhysicsScene. Static triggers sleep, so that Bullet skips their pairs with
// resting bodies (nothing there can change), yet their bounds are refreshed every step as if they
// were awake: the broadphase meets its pairs in the same order whether a trigger sleeps or not,
// so letting them sleep changes no run. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;

  static bool IsStaticTrigger(const btCollisionObject& object);
};
