#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "game_flow/Gesture.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/testing/TestRuntime.h"

namespace {

using App::GameScene::Libs::Direction;
using App::GameScene::Libs::Gesture;

class GestureTest : public ::testing::Test {
 protected:
  // One sample: the pointer as the next frame sees it, then the gesture's step.
  Direction Step(Gesture& gesture, bool* touching = nullptr) {
    test.RunFrames(1);
    gesture.Update();
    Direction d;
    const bool ok = gesture.TryGetDirection(d);
    if (touching) *touching = ok;
    return d;
  }
  TestRuntime test{NOZZLE_ASSETS_DIR};
  int lifts = 0;
};

// A camera far along the course must not lend the drag a depth: the vector is the screen's own.
TEST_F(GestureTest, AFingerHeldStillOnItsAnchorHasNoStrength) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({0, 8, -60});
  cam->AddComponent<Camera>();
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({270, 300});
  bool touching = false;
  for (int step = 0; step < 120; ++step) {
    const Direction d = Step(gesture, &touching);
    ASSERT_TRUE(touching);
    ASSERT_FLOAT_EQ(d.Distance, 0.0f) << "step " << step;
  }
}

TEST_F(GestureTest, DragsUpAndRightAndTheAnchorTrailsAtTheRadius) {
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({270, 300});
  Step(gesture);
  test.PointerMove({270, 360});
  Direction d = Step(gesture);
  EXPECT_FLOAT_EQ(d.Angle, 0.0f);
  EXPECT_FLOAT_EQ(d.Distance, 0.5f);

  test.PointerMove({570, 300});  // 300 px right of the landing point
  d = Step(gesture);
  EXPECT_GT(d.Distance, 1.0f);  // the anchor moves after the vector was taken
  d = Step(gesture);
  EXPECT_NEAR(d.Distance, 1.0f, 1e-5f);
  EXPECT_NEAR(d.Angle, 90.0f, 1e-3f);
  test.PointerMove({570, 180});  // straight down from the finger's last place, at the radius
  d = Step(gesture);
  EXPECT_NEAR(d.Angle, 180.0f - glm::degrees(std::atan2(120.0f, 120.0f)), 1e-3f) << "from the trailed anchor";
}

TEST_F(GestureTest, TheFirstStepOfATouchReportsThePreviousDragVector) {
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({270, 300});
  Step(gesture);
  test.PointerMove({330, 300});
  Step(gesture);
  test.PointerUp();
  Step(gesture);
  test.PointerDown({100, 500});
  Direction d = Step(gesture);
  EXPECT_FLOAT_EQ(d.Distance, 0.5f);
  EXPECT_FLOAT_EQ(d.Angle, 90.0f);
  d = Step(gesture);
  EXPECT_FLOAT_EQ(d.Distance, 0.0f) << "then the new anchor, under the still finger";
}

TEST_F(GestureTest, LiftingCallsTheCallbackOnceAndEndsTheDirection) {
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({100, 100});
  Step(gesture);
  test.PointerUp();
  bool touching = true;
  Step(gesture, &touching);
  EXPECT_FALSE(touching);
  Step(gesture);
  EXPECT_EQ(lifts, 1);

  gesture.RemoveCallback();
  test.PointerDown({100, 100});
  Step(gesture);
  test.PointerUp();
  Step(gesture);
  EXPECT_EQ(lifts, 1);
}

}  // namespace
