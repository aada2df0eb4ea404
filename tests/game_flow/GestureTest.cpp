/*
 * Feeds a Gesture one pointer sample per frame and checks the direction it reports and the
 * callback made on lifting. Each test places a camera first, because its depth enters the
 * distance. Step sets the pace: a frame brings the pointer change in, then the gesture is updated
 * and read. Angle 0 is up and 90 is right.
 */
#include <gtest/gtest.h>

#include "game_flow/Gesture.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/testing/TestRuntime.h"

namespace {

using App::GameScene::Libs::Direction;
using App::GameScene::Libs::Gesture;

class GestureTest : public ::testing::Test {
 protected:
  // A depth of 12 adds 12 / 120 = 0.1; the 0.01 of the drag test adds too little to exceed its
  // tolerances.
  void PlaceCamera(float z) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 8, z});
    cam->AddComponent<Camera>();
  }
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

TEST_F(GestureTest, HeldStillReportsThePreviousVectorThenTheDepthTerm) {
  PlaceCamera(-12);
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({270, 300});
  Direction d = Step(gesture);
  EXPECT_FLOAT_EQ(d.Distance, 0.0f);
  EXPECT_FLOAT_EQ(d.Angle, 90.0f);
  d = Step(gesture);
  EXPECT_FLOAT_EQ(d.Distance, 12.0f / 120.0f);
  EXPECT_FLOAT_EQ(d.Angle, 90.0f);
}

// 60 px up reads 0.5, so the radius is 120 px. The jump to the right is measured from the old
// anchor, and the next step from one pulled up to 120 px behind, which gives 1.
TEST_F(GestureTest, DragsUpAndRightAndTheAnchorTrailsAtTheRadius) {
  PlaceCamera(-0.01f);
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({270, 300});
  Step(gesture);
  test.PointerMove({270, 360});
  Direction d = Step(gesture);
  EXPECT_NEAR(d.Angle, 0.0f, 0.05f);
  EXPECT_NEAR(d.Distance, 0.5f, 1e-3f);

  test.PointerMove({570, 300});  // 300 px right of the landing point
  d = Step(gesture);
  EXPECT_GT(d.Distance, 1.0f);  // the anchor moves after the vector was taken
  d = Step(gesture);
  EXPECT_NEAR(d.Distance, 1.0f, 1e-4f);
  EXPECT_NEAR(d.Angle, 90.0f, 1e-3f);
}

TEST_F(GestureTest, LiftingCallsTheCallbackOnceAndEndsTheDirection) {
  PlaceCamera(-10);
  Gesture gesture([this] { ++lifts; });
  test.PointerDown({100, 100});
  Step(gesture);
  test.PointerUp();
  // Starts true so that the check proves Step cleared it.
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
