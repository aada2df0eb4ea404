/*
 * Compares the easing curves with hand-computed points, then checks the properties they share:
 * start at 0, end at 1 and input limited to that range. The two tables are separate, so a new
 * curve needs an entry in each.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

constexpr Ease kAll[] = {Ease::Linear,     Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                         Ease::InCubic,    Ease::OutCubic, Ease::InOutCubic, Ease::InCirc,
                         Ease::OutCirc,    Ease::OutBack,  Ease::OutBounce};

// One sample: the eased value expected at progress t.
struct Point {
  Ease ease;
  float t;
  float expected;
};

// Each expected value is the curve's formula worked out by hand at that t.
constexpr Point kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InQuad, 0.5f, 0.25f},                // t^2
    {Ease::OutQuad, 0.5f, 0.75f},               // 1 - (1-t)^2
    {Ease::OutQuad, 0.25f, 0.4375f},            // 1 - 0.75^2
    {Ease::InOutQuad, 0.25f, 0.125f},           // 2 t^2
    {Ease::InOutQuad, 0.75f, 0.875f},           // 1 - 2 (1-t)^2
    {Ease::InCubic, 0.5f, 0.125f},              // t^3
    {Ease::OutCubic, 0.5f, 0.875f},             // 1 - (1-t)^3
    {Ease::InOutCubic, 0.25f, 0.0625f},         // 4 t^3
    {Ease::InOutCubic, 0.75f, 0.9375f},         // 1 - 4 (1-t)^3
    {Ease::InCirc, 0.6f, 0.2f},                 // 1 - sqrt(1 - 0.36)
    {Ease::OutCirc, 0.4f, 0.8f},                // sqrt(1 - 0.6^2)
    {Ease::OutBack, 0.5f, 1.0876975f},          // 1 + 2.70158 (-0.5)^3 + 1.70158 (-0.5)^2
    {Ease::OutBounce, 0.2f, 0.3025f},           // 7.5625 t^2, first arc
    {Ease::OutBounce, 0.5f, 0.765625f},         // 7.5625 (t - 1.5/2.75)^2 + 0.75
    {Ease::OutBounce, 0.9f, 0.988125f},         // 7.5625 (t - 2.25/2.75)^2 + 0.9375
    {Ease::OutBounce, 0.95f, 0.98453125f},      // 7.5625 (t - 2.625/2.75)^2 + 0.984375
};

// The InOut curves have a point in each half and OutBounce one in each of its four arcs, as each
// piece has its own formula. OutBack goes past 1 on its way, so results must not be clamped.
TEST(EaseTest, CurvesMatchTheirFormulas) {
  for (const Point& p : kPoints) {
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
  }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (const Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
    // Equality is exact because the input is clamped before the formula; unclamped, InQuad would
    // give 9 at -3.
    EXPECT_EQ(EaseValue(ease, -3.0f), EaseValue(ease, 0.0f));
    EXPECT_EQ(EaseValue(ease, 7.0f), EaseValue(ease, 1.0f));
  }
}

}  // namespace
