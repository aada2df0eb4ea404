/*
 * Checks the closed-form SphereOverlap::Touches against Bullet itself, one shape at a time. A case
 * supplies a factory and a pose; the test body sweeps sphere centres over a grid, asks both
 * implementations about the same sphere and compares the answers. Touching and separate probes are
 * counted as well, so a sweep that misses the shape cannot pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/physics/SphereOverlap.h"

namespace {

// Bullet's own contact test between a probe sphere and a shape: what the closed form must match.
class BulletContact {
 public:
  BulletContact() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {}

  bool Touches(btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
    // Neither object is added to _world: contactPairTest takes the pair directly, so these locals
    // may go out of scope on return.
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    struct Result final : btCollisionWorld::ContactResultCallback {
      bool touching = false;
      btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                               int, int) override {
        // Bullet can report a point with a positive distance, which is a gap, so a callback alone
        // does not mean contact. A distance of exactly zero counts as touching.
        touching = touching || p.getDistance() <= 0.0f;
        return 0.0f;
      }
    } result;
    _world.contactPairTest(&probe, &object, result);
    return result.touching;
  }

 private:
  // The world points to the other three, so it is declared last: built after them and destroyed
  // before them.
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btCollisionWorld _world;
};

struct ShapeCase {
  const char* name;
  // A factory, because gtest copies its parameters and a unique_ptr member would make the case
  // uncopyable.
  std::function<std::unique_ptr<btCollisionShape>()> make;
  btTransform pose;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class SphereOverlapTest : public ::testing::TestWithParam<ShapeCase> {};

// Probes on a grid around the shape, many of them just inside or outside its surface, must get
// Bullet's answer; only probes within a hair of the surface may go either way.
TEST_P(SphereOverlapTest, AgreesWithBulletsContactTestAllAroundTheShape) {
  const std::unique_ptr<btCollisionShape> shape = GetParam().make();
  const btTransform& pose = GetParam().pose;
  BulletContact bullet;
  int touching = 0, apart = 0;
  for (const btScalar radius : {0.05f, 0.45f}) {
    for (float x = -2.0f; x <= 2.0f; x += 0.13f) {
      for (float y = -2.0f; y <= 2.0f; y += 0.17f) {
        for (float z = -2.0f; z <= 2.0f; z += 0.19f) {
          // The grid is in local coordinates and the pose carries it into the world, so a box
          // moved to (3, -1, 2) still sits in the middle of its probes.
          const btVector3 center = pose * btVector3(x, y, z);
          const bool expected = bullet.Touches(*shape, pose, center, radius);
          const bool got = SphereOverlap::Touches(*shape, pose, center, radius);
          // With radius 0.45 and a centre 0.4495 from the surface, 0.451 touches and 0.449 does
          // not, so the probe is skipped as too close to call.
          const bool nearEdge = SphereOverlap::Touches(*shape, pose, center, radius + 1e-3f) !=
                                SphereOverlap::Touches(*shape, pose, center, radius - 1e-3f);
          if (!nearEdge) {
            EXPECT_EQ(got, expected) << "radius " << radius << " at " << x << ", " << y << ", " << z;
          }
          (expected ? touching : apart)++;
        }
      }
    }
  }
  EXPECT_GT(touching, 100);
  EXPECT_GT(apart, 100);
}

btTransform Turned(const btVector3& axis, btScalar angle, const btVector3& at) { return btTransform(btQuaternion(axis, angle), at); }

INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereOverlapTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 0.75f)); }, btTransform::getIdentity()},
        ShapeCase{"ThinTurnedBox",
                  [] {
                    auto box = std::make_unique<btBoxShape>(btVector3(1.2f, 0.01f, 0.8f));
                    // The margin has to stay below the half thickness of 0.01, which Bullet
                    // reduces by the margin to get the inner box.
                    box->setMargin(0.005f);
                    return box;
                  },
                  Turned(btVector3(1, 1, 0).normalized(), 0.7f, btVector3(3, -1, 2))},
        ShapeCase{"Sphere", [] { return std::make_unique<btSphereShape>(0.8f); }, Turned(btVector3(0, 1, 0), 1.0f, btVector3(0, 2, 0))},
        ShapeCase{"CapsuleY", [] { return std::make_unique<btCapsuleShape>(0.4f, 1.2f); }, btTransform::getIdentity()},
        ShapeCase{"CapsuleXTurned", [] { return std::make_unique<btCapsuleShapeX>(0.3f, 1.5f); },
                  Turned(btVector3(0, 0, 1), 0.5f, btVector3(-1, 0, 1))},
        ShapeCase{"CapsuleZ", [] { return std::make_unique<btCapsuleShapeZ>(0.5f, 0.8f); }, btTransform::getIdentity()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
