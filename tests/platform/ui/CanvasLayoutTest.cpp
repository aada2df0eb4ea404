/*
 * Checks how canvas units become screen pixels and how rectangles are placed within their parents.
 * Most tests build a canvas, set anchors, pivot, size and position on a rectangle, and compare its
 * corners in pixels with numbers worked out by hand. On the 540 x 960 screen the 1080 x 1920
 * canvas has a scale of 0.5, so a distance in units is halved in pixels. Both count from the
 * bottom-left corner, with y upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/TestRuntime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiScene.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeRect;

class CanvasLayoutTest : public ::testing::Test {
 protected:
  // The screen size is set without reference to a runtime, so it is put back here for the tests
  // that count on 540 x 960.
  void TearDown() override { Screen::SetSize(540, 960); }
  TestRuntime test{NOZZLE_ASSETS_DIR};
};

// Compares two opposite corners, 0 as the lowest and 2 as the highest. That describes a rectangle
// only while it isn't rotated.
void ExpectCorners(const RectTransform& rt, glm::vec2 low, glm::vec2 high) {
  const auto corners = rt.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, low.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, low.y, 1e-3f);
  EXPECT_NEAR(corners[2].x, high.x, 1e-3f);
  EXPECT_NEAR(corners[2].y, high.y, 1e-3f);
}

TEST_F(CanvasLayoutTest, ScalerBlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // The scale is (width / 1080)^(1 - match) * (height / 1920)^match. For 1920 x 1080 at match 0.5
  // that is the square root of 1.7778 * 0.5625, which is 1; a plain average of the two ratios
  // would give 1.17.
  const Case cases[] = {
      {{540, 960}, 0.0f, 0.5f},      {{540, 960}, 1.0f, 0.5f},       {{540, 960}, 0.5f, 0.5f},
      {{1080, 1920}, 0.0f, 1.0f},    {{1080, 1920}, 1.0f, 1.0f},     {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},
      {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f},     {{1080, 2400}, 0.0f, 1.0f},
      {{1080, 2400}, 1.0f, 1.25f},   {{1920, 1080}, 0.25f, std::pow(1920.0f / 1080.0f, 0.75f) * std::pow(0.5625f, 0.25f)},
  };
  CanvasScaler* scaler = MakeCanvas()->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // Out of range, and clamped to 1.
  scaler->SetMatchWidthOrHeight(3.0f);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
  // In this mode the factor set by hand is returned and the screen size has no say.
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2.0f);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({1920, 1080}), 2.0f);
}

TEST_F(CanvasLayoutTest, ADegenerateReferenceResolutionIsReportedAndScalesByOne) {
  GameObject* go = GameObject::Create("Broken");
  // Kept inactive during setup, so that the scaler first becomes active with the zero width
  // already in place.
  go->SetActive(false);
  CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({0, 1920});
  go->SetActive(true);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({540, 960}), 1.0f);
  // One report in total, though the scaler has been both activated and asked for a factor.
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("reference resolution must be positive"), std::string::npos) << test.errors()[0];
}

TEST_F(CanvasLayoutTest, RootCanvasCoversTheScreenInCanvasUnits) {
  Canvas* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
  Screen::SetSize(1920, 1080);
  const RectTransform& root = *canvas->GetComponent<RectTransform>();
  // Matching the height gives a scale of 1080 / 1920 = 0.5625, so the height stays at 1920 units
  // and the width becomes 1920 / 0.5625 = 3413.3. The corners are still those of the screen in
  // pixels.
  EXPECT_NEAR(root.rect().width, 1920.0f / 0.5625f, 1e-2f);
  EXPECT_NEAR(root.rect().height, 1920.0f, 1e-3f);
  ExpectCorners(root, {0, 0}, {1920, 1080});
}

TEST_F(CanvasLayoutTest, AnchorsPivotSizeAndPositionPlaceRectangles) {
  // The position runs from the anchors to the pivot, and sizeDelta is added to the span of the
  // anchors. For the top-right case the pivot lies at (1080 - 10, 1920 - 10) = (1070, 1910) and
  // the 100 x 50 box extends down and left to (970, 1860); halved, that is (485, 930) to (535,
  // 955). The stretched case is 1080 - 40 = 1040 units wide, from 20 to 1060.
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    glm::vec2 low, high;  // expected screen corners
  };
  // The canvas is 1080 x 1920 units on 540 x 960 pixels.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {225, 465}, {325, 515}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {10, 10}, {530, 950}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {485, 930}, {535, 955}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 0}, {0, 0}, {540, 60}},
      {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {20, 0}, {10, 0}, {280, 960}},
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.name, canvas->gameObject(), c.sizeDelta, c.position);
    // Changing anchors or pivot leaves sizeDelta and position as they were given, so setting them
    // last is fine.
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    SCOPED_TRACE(c.name);
    ExpectCorners(*rt, c.low, c.high);
  }
}

TEST_F(CanvasLayoutTest, ChildrenFollowTheirParentsRectScaleAndRotation) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {400, 200}, {-100, 0});
  RectTransform* fill = MakeRect("Fill", panel->gameObject(), {-20, -20});
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  // The rectangle is relative to its own pivot, here the centre: 400 - 20 = 380 wide, so it starts
  // at -190.
  EXPECT_EQ(fill->rect(), (Rect{-190, -90, 380, 180}));
  ExpectCorners(*fill, {125, 435}, {315, 525});

  panel->transform().SetLocalScale({2, 0.5f, 1});  // about the panel's pivot, its centre
  // The panel's centre is at (220, 480) in pixels. Half the fill is 95 x 45 pixels, scaled to 190
  // x 22.5.
  ExpectCorners(*fill, {30, 457.5f}, {410, 502.5f});
  EXPECT_EQ(fill->rect().width, 380.0f) << "scale leaves sizes in canvas units";

  panel->transform().SetLocalScale({1, 1, 1});
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn takes (190, 90) to (-90, 190), which is (-45, 95) in pixels.
  const glm::vec3 corner = fill->TransformPoint({190, 90});  // the fill's top-right, turned a quarter left
  EXPECT_NEAR(corner.x, 220 - 45, 1e-3f);
  EXPECT_NEAR(corner.y, 480 + 95, 1e-3f);

  // An object without a RectTransform covers its parent's rectangle.
  GameObject* group = GameObject::Create("Group", &panel->transform());
  RectTransform* inner = MakeRect("Inner", *group, {0, 0});
  inner->SetAnchorMin({0, 0});
  inner->SetAnchorMax({1, 1});
  EXPECT_EQ(inner->rect().size(), glm::vec2(400, 200));
}

TEST_F(CanvasLayoutTest, SizeWithCurrentAnchorsSetsTheSizeWhateverTheAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* bar = MakeRect("Bar", canvas->gameObject(), {-100, 50});
  bar->SetAnchorMin({0, 0.5f});
  bar->SetAnchorMax({1, 0.5f});
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(bar->rect().width, 300.0f);
  // The anchors already span the canvas's 1080 units, so the stored difference has to be -780.
  // Vertically they coincide, and there the size is stored as it is.
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, 300.0f - 1080.0f);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  EXPECT_EQ(bar->rect().size(), glm::vec2(300, 80));
}

TEST_F(CanvasLayoutTest, ScreenPointsComeBackToLocalPoints) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("R", canvas->gameObject(), {200, 100}, {40, -60});
  rt->transform().SetLocalScale({2, 2, 1});
  glm::vec2 local;
  // A round trip through position, scale and canvas scale: (580, 900) + 2 * (30, -20) = (640, 860)
  // units, or (320, 430) pixels, and back.
  ASSERT_TRUE(rt->ScreenPointToLocal(rt->TransformPoint({30, -20}), local));
  EXPECT_NEAR(local.x, 30.0f, 1e-3f);
  EXPECT_NEAR(local.y, -20.0f, 1e-3f);
  // A zero scale flattens x, so no single local point belongs to a screen point and the call has
  // to return false.
  rt->transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(rt->ScreenPointToLocal({270, 480}, local));
}

}  // namespace
