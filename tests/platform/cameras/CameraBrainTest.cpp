/*
 * Checks which virtual camera the brain picks and how it moves the real camera to it. The fixture
 * puts a Camera and a CameraBrain on one object; tests add virtual cameras, run frames of 25 ms
 * and read the shown position and field of view. The brain applies its choice during a frame, so
 * each change needs at least one frame before it can be seen. Blending, damped following and rigid
 * following are each compared with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/CameraTypes.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Moves its object in LateUpdate, like a late-moving tracker.
class LateMover final : public Behaviour {
 public:
  glm::vec3 step{0.0f};
  void LateUpdate() override { transform().SetPosition(transform().position() + step); }
};

class CameraBrainTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCameraTypes(); }

  // Runs after the members are built, so the runtime already exists when the first object is
  // created.
  CameraBrainTest() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    camera = object->AddComponent<Camera>();
    brain = object->AddComponent<CameraBrain>();
  }

  static VirtualCamera* MakeVirtualCamera(int priority, const glm::vec3& position, float fieldOfView = 60.0f) {
    GameObject* object = GameObject::Create("Virtual Camera");
    object->transform().SetPosition(position);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->SetPriority(priority);
    camera->SetFieldOfView(fieldOfView);
    return camera;
  }

  glm::vec3 Shown() const { return camera->transform().position(); }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, ShowsTheEnabledCameraOfHighestPriority) {
  VirtualCamera* low = MakeVirtualCamera(10, {0, 0, 0});
  VirtualCamera* high = MakeVirtualCamera(20, {5, 0, 0}, 40.0f);
  test.RunFrames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), high);
  EXPECT_FALSE(brain->isBlending());  // the first camera is cut to
  EXPECT_EQ(Shown(), glm::vec3(5, 0, 0));
  EXPECT_EQ(camera->fieldOfView(), 40.0f);

  // With no blend time, the switches below are not spread over several frames.
  brain->SetDefaultBlend(0.0f);
  high->SetEnabled(false);
  test.RunFrames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), low);

  // On a tie the camera enabled last wins.
  high->SetPriority(10);
  // Both cameras now have priority 10. This one was created second but wins here by being enabled
  // again after the other.
  high->SetEnabled(true);
  test.RunFrames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), high);
}

TEST_F(CameraBrainTest, BlendsEasingInAndOutToTheNewCamera) {
  MakeVirtualCamera(10, {0, 0, 0}, 60.0f);
  VirtualCamera* bullet = MakeVirtualCamera(5, {8, 0, 0}, 30.0f);
  brain->SetDefaultBlend(0.5f);
  test.RunFrames(1);
  ASSERT_EQ(Shown(), glm::vec3(0, 0, 0));

  // Raising the priority of a camera that is already enabled is enough to start the blend.
  bullet->SetPriority(20);
  test.RunFrames(2);  // 0.05 s of 0.5: eased, so well short of a tenth of the way
  EXPECT_TRUE(brain->isBlending());
  EXPECT_GT(Shown().x, 0.0f);
  // A linear blend would be at 0.8 after a tenth of the time; easing in must keep it below half of
  // that.
  EXPECT_LT(Shown().x, 0.8f * 0.5f);
  test.RunFrames(8);  // half way
  // Ten frames are 0.25 s of 0.5. An ease that is symmetric in and out is exactly half way there:
  // 4 of 8 units, and 45 degrees between 60 and 30.
  EXPECT_NEAR(Shown().x, 4.0f, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView(), 45.0f, 1e-3f);
  test.RunFrames(10);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(Shown().x, 8.0f, 1e-5f);
  EXPECT_NEAR(camera->fieldOfView(), 30.0f, 1e-4f);
}

TEST_F(CameraBrainTest, FollowWithDampingClosesInOnTheTarget) {
  GameObject* target = GameObject::Create("Target");
  VirtualCamera* follower = MakeVirtualCamera(10, {0, 0, 0});
  follower->SetFollow(&target->transform());
  follower->SetFollowOffset({0, 5, -10});
  follower->SetDamping(glm::vec3(0.5f));
  test.RunFrames(1);
  EXPECT_EQ(Shown(), glm::vec3(0, 5, -10));  // placed at once when it starts

  target->transform().SetPosition({10, 0, 0});
  // The target moves along x alone, so the gap on that axis is the whole distance left to close.
  float gap = 10.0f;
  for (int frame = 0; frame < 20; ++frame) {  // 0.5 s: the damping time
    test.RunFrames(1);
    const float now = 10.0f - Shown().x;
    EXPECT_LT(now, gap);
    // Damping may only approach the target; a gap of zero or less would mean it arrived early or
    // overshot.
    EXPECT_GT(now, 0.0f);
    gap = now;
  }
  // One hundredth of 10 is left after the damping time. At a constant ratio per frame, each of the
  // 20 frames would keep about 0.794 of the gap.
  EXPECT_NEAR(gap, 0.1f, 0.01f);  // 99% of the gap closed
  test.RunSeconds(1.5f);
  EXPECT_NEAR(glm::distance(Shown(), glm::vec3(10, 5, -10)), 0.0f, 1e-3f);
}

TEST_F(CameraBrainTest, FollowsRigidlyTurnedWithTheTargetAndLooksAtIt) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetEulerAngles({0, 90, 0});  // facing +X
  auto* mover = target->AddComponent<LateMover>();
  mover->step = {0, 0, 1};
  VirtualCamera* follower = MakeVirtualCamera(10, {0, 0, 0});
  follower->SetFollow(&target->transform());
  follower->SetLookAt(&target->transform());
  // The offset turns with the target: a yaw of 90 degrees takes (0, 5, -10) to (-10, 5, 0), and
  // the target's z, equal to the frame number, is added to it.
  follower->SetFollowOffset({0, 5, -10});
  follower->SetDamping(glm::vec3(0.0f));
  for (int frame = 1; frame <= 3; ++frame) {
    test.RunFrames(1);
    // Behind a target facing +X is -X; the motion of this frame's LateUpdate is already seen.
    EXPECT_NEAR(glm::distance(Shown(), glm::vec3(-10, 5, frame)), 0.0f, 1e-4f) << frame;
    const glm::vec3 toTarget = glm::normalize(target->transform().position() - Shown());
    // Both vectors have length one, so a dot product of 1 means that the camera points straight at
    // the target.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toTarget), 1.0f, 1e-5f);
  }
}

}  // namespace
