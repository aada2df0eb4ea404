/*
 * Tests clipping to a rectangle, first on bare triangles and then through a masked scene. The
 * geometry tests call the clipper directly and measure its output. The scene tests put an
 * oversized image in a mask above a full-screen image and record which of them is clicked, so
 * drawing and hit testing are held to the same boundary. The last test also covers wheel steps and
 * the threshold that turns a press into a drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/TestRuntime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiClip.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/UiSystem.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeRect;
using UiScene::MakeWith;
using UiScene::ScreenOf;

Vertex2D At(float x, float y, float u, float v) { return {{x, y}, {u, v}, {1, 1, 1, 1}}; }

TEST(UiClipTest, TrianglesAreCutToTheRectangleWithTheirTextureFollowing) {
  const Rect clip{0, 0, 100, 100};
  // A quad from x -100 to 100 (u 0 to 1), y 0 to 50: its right half is inside.
  const std::vector<Vertex2D> quad = {At(-100, 0, 0, 0), At(100, 0, 1, 0), At(100, 50, 1, 1),
                                      At(-100, 0, 0, 0), At(100, 50, 1, 1), At(-100, 50, 0, 1)};
  std::vector<Vertex2D> out;
  UiClip::AppendClipped(quad, clip, out);
  // Without this check an empty result would pass the loop over the vertices below.
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(out.size() % 3, 0u);
  float area = 0.0f;
  for (size_t i = 0; i < out.size(); i += 3) {
    const glm::vec2 a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
    // Half the cross product of two edges is the triangle's area. The absolute value makes the sum
    // independent of winding, so the order of the corners isn't tested here.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  // Together with the containment check below, the sum rules out both gaps and overlaps: 100 * 50
  // = 5000 is the whole visible part.
  EXPECT_NEAR(area, 100.0f * 50.0f, 0.01f) << "exactly the part inside";
  for (const Vertex2D& v : out) {
    EXPECT_TRUE(clip.Contains(v.position)) << v.position.x << ", " << v.position.y;
    // Cut corners need interpolated texture coordinates. At the cut edge x = 0 this gives u = 0.5,
    // and at x = 100 it gives 1.
    EXPECT_NEAR(v.uv.x, (v.position.x + 100.0f) / 200.0f, 1e-5f) << "u follows x";
  }
  const std::vector<Vertex2D> outside = {At(150, 0, 0, 0), At(200, 0, 1, 0), At(200, 50, 1, 1)};
  const std::vector<Vertex2D> inside = {At(10, 10, 0, 0), At(90, 10, 1, 0), At(90, 90, 1, 1)};
  // The clipper appends, so the earlier triangles have to be removed before the result can be
  // checked for emptiness.
  out.clear();
  UiClip::AppendClipped(outside, clip, out);
  EXPECT_TRUE(out.empty());
  UiClip::AppendClipped(inside, clip, out);
  // A triangle wholly inside comes through as one triangle, with its corners in the same order.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].position, inside[1].position);
}

// A 200 x 200 mask in the middle of the screen over a full-screen button, holding a 400 x 400
// image: the image is drawn and hit only inside the mask.
class MaskTest : public ::testing::Test {
 protected:
  MaskTest() {
    Image* behind = MakeWith<Image>("Behind", canvas->gameObject(), {1080, 1920});
    behind->gameObject().AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick, [this](PointerEventData) {
      clicks.push_back("behind");
    });
    mask = MakeRect("Mask", canvas->gameObject(), {200, 200});
    mask->gameObject().AddComponent<RectMask2D>();
    inner = MakeWith<Image>("Inner", mask->gameObject(), {400, 400});
    // Red serves as a marker by which the drawing test picks out this image's vertices.
    inner->SetColor({1, 0, 0, 1});
    inner->gameObject().AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick, [this](PointerEventData) {
      clicks.push_back("inner");
    });
    // One frame is run so that the scene is laid out and drawn before a test looks at it.
    test.RunFrames(1);
  }
  void Click(glm::vec2 screen) { test.Tap(screen); }
  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = MakeCanvas();
  EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  RectTransform* mask = nullptr;
  Image* inner = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(MaskTest, WhatLiesBelowAMaskIsDrawnAndHitOnlyInsideIt) {
  // The mask's corner at -100 units is pixel (220, 430), so its area reaches to (320, 530).
  const Rect bounds{ScreenOf({-100, -100}).x, ScreenOf({-100, -100}).y, 100, 100};  // 200 units, 100 pixels
  int red = 0;
  for (const Vertex2D& v : UiSystem::Current()->drawList().vertices) {
    if (v.color != glm::vec4(1, 0, 0, 1)) continue;
    ++red;
    EXPECT_TRUE(bounds.Contains(v.position)) << v.position.x << ", " << v.position.y;
  }
  // Guards against a pass without evidence: had nothing red been drawn, the loop would have
  // checked nothing.
  EXPECT_GT(red, 0);
  Click(ScreenOf({0, 0}));
  // Pixel (345, 555): within the image's half-size of 200 units but past the mask's 100, so the
  // click falls through to the image behind.
  Click(ScreenOf({150, 150}));  // on the image, outside the mask
  EXPECT_EQ(clicks, (std::vector<std::string>{"inner", "behind"}));
  mask->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
  test.RunFrames(1);
  Click(ScreenOf({150, 150}));
  EXPECT_EQ(clicks.back(), "inner") << "a switched-off mask clips nothing";
}

struct WheelCounter final : Behaviour, IScrollHandler {
  void OnScroll(const PointerEventData& data) override { steps += data.scrollDelta.y; }
  float steps = 0.0f;
};

// The counter sits on the mask object, which has no image of its own. The pointer hits the inner
// image and the wheel event climbs to the parent.
TEST_F(MaskTest, TheWheelReachesTheScrollHandlerAboveThePointerAndAMovedPressIsADrag) {
  auto* wheel = mask->gameObject().AddComponent<WheelCounter>();
  test.PointerMove(ScreenOf({0, 0}));
  test.PointerScroll({0, -3});
  test.RunFrames(1);
  test.RunFrames(1);  // the steps are heard once
  EXPECT_EQ(wheel->steps, -3.0f);
  // Pixel (470, 830) is over the full-screen image, which isn't a child of the mask, so there is
  // no handler on its way up.
  test.PointerMove(ScreenOf({400, 700}));
  test.PointerScroll({0, 2});
  test.RunFrames(1);
  EXPECT_EQ(wheel->steps, -3.0f) << "not over the mask";

  std::vector<bool> dragging;
  inner->gameObject().GetComponent<EventTrigger>()->Add(EventTriggerType::PointerClick,
                                                        [&](PointerEventData data) { dragging.push_back(data.dragging); });
  const float threshold = EventSystem::kDragThreshold;
  // The threshold is in screen pixels, as it is added after the conversion. Both moves must stay
  // within the mask, 50 pixels up from the centre, because leaving the image would cancel the
  // click that carries the dragging flag.
  for (const float moved : {threshold - 2.0f, threshold + 2.0f}) {
    test.PointerMove(ScreenOf({0, 0}));
    test.PointerDown(ScreenOf({0, 0}));
    test.RunFrames(1);
    test.PointerMove(ScreenOf({0, 0}) + glm::vec2(0, moved));
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
  }
  EXPECT_EQ(dragging, (std::vector<bool>{false, true}));
}

}  // namespace
