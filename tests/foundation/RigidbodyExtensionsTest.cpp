#include <gtest/gtest.h>

#include "foundation/RigidbodyExtensions.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/Objects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestRuntime.h"

namespace {

using namespace Quillbase::Extensions;

class RigidbodyExtensionsTest : public ::testing::Test {
 protected:
  Rigidbody& BodyFacing(float yaw) {
    GameObject* go = GameObject::Create("Body");
    go->transform().SetEulerAngles({0, yaw, 0});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    test.RunFrames(1);
    return *body;
  }
  float YawAfterStep(Rigidbody& body) {
    test.RunFrames(1);
    return EulerAngles::FromQuaternion(body.rotation()).y;
  }
  TestRuntime test{NOZZLE_ASSETS_DIR};
};

TEST_F(RigidbodyExtensionsTest, TurnsAtMostTheLimitAcrossTheWrapOnlyForFarQuadrants) {
  struct Case {
    float dir, yaw, expectedDiff, expectedYaw;
  };
  const Case cases[] = {
      {350, 10, -20, 355},    // the short way across 0
      {-170, 170, 20, 185},   // far quadrants: the target moves a turn, the body turns +15
      {100, 260, -160, 245},  // current reads -100; the target moves to -260 and the turn is negative
      {30, 30, 0, 30},        // nothing to turn
      {-80, 170, -250, 155},  // near quadrants are not wrapped: the long way, 15 per call
  };
  for (const Case& c : cases) {
    Rigidbody& body = BodyFacing(c.yaw);
    EXPECT_NEAR(RotateToDirectionY(body, c.dir, 15), c.expectedDiff, 1e-3f) << c.dir << " from " << c.yaw;
    EXPECT_NEAR(YawAfterStep(body), c.expectedYaw, 1e-2f) << c.dir << " from " << c.yaw;
  }
}

TEST_F(RigidbodyExtensionsTest, TurnsTowardAPointAndReportsItsWorldHeading) {
  Rigidbody& body = BodyFacing(0);
  EXPECT_NEAR(GetRelativeAngle(body, {-5, 0, 0}), -90.0f, 1e-3f);
  EXPECT_NEAR(GetRelativeAngle(body, {0, 0, -5}), 180.0f, 1e-3f);
  EXPECT_NEAR(RotateForPositionY(body, {5, 0, 0}, 15), 90.0f, 1e-3f);
  EXPECT_NEAR(YawAfterStep(body), 15.0f, 1e-2f);
}

}  // namespace
