/*
 * Checks the angle helpers, all in degrees, with tables of inputs and exact or near results. The
 * tables pin down where each helper adds or subtracts a turn, including results that stay outside
 * -180 to 180. The heading tests then tie direction and angle together by converting one into the
 * other and back.
 */
#include "foundation/AngleExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quillbase::Extensions;

struct AngleCase {
  float a;
  float b;
  float expected;
};

TEST(AngleExtensionsTest, RelativeAngleSubtractsOneTurnAbove180Only) {
  // Only one turn is removed, and only from above: 181 becomes -179 and 540 becomes 180, while
  // -200 stays as it is.
  const AngleCase cases[] = {{180, 0, 180}, {181, 0, -179}, {-200, 0, -200}, {355, 0, -5},
                             {360, 0, 0},   {0, 0, 0},      {540, 0, 180},   {90, 0, 90}};
  for (const AngleCase& c : cases) EXPECT_FLOAT_EQ(GetRelativeAngle(c.a), c.expected) << c.a;
}

TEST(AngleExtensionsTest, NarrowAngleAlwaysMovesTheTargetOneTurn) {
  // The shift happens even when none is needed: 10 against 0 gives 10 - 360 = -350, and equal
  // angles come out a full turn apart.
  const AngleCase cases[] = {
      {0, 0, 360}, {10, 0, -350}, {-10, 0, 350}, {170, -170, -20}, {-170, 170, 20}};
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(GetNarrowAngle(c.a, c.b), c.expected) << c.a << " from " << c.b;
  }
}

TEST(AngleExtensionsTest, AngleDifferenceWrapsOnlyAcrossTheFarQuadrants) {
  const AngleCase cases[] = {
      {-10, 10, -20},     // near pair: plain difference
      {-170, 170, 20},    // across -180: target + 360
      {170, -170, -20},   // across +180: target - 360
      {100, -100, -160},  // target -260
      {-80, 170, -250},   // not a wrapped pair: the long way
      {0, 0, 0},
      {90, -100, 190},    // 90 is not beyond 90
      {-100, 90, -190},   // nor is 90 on the other side
      {-91, 91, 178},
  };
  // Both angles must lie strictly beyond 90 on opposite sides to wrap: -91 against 91 becomes 269
  // - 91 = 178.
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(GetAngleDifference(c.a, c.b), c.expected) << c.a << " from " << c.b;
  }
}

TEST(AngleExtensionsTest, HeadingTowardsAPointIgnoresHeight) {
  struct Case {
    glm::vec3 from;
    glm::vec3 to;
    float heading;
  };
  // Headings grow from +Z toward +X and are not folded into -180 to 180: (-1, 0, -1) gives 225,
  // yet (-2, 0, 0) gives -90.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, 0},      {{0, 0, 0}, {3, 0, 0}, 90},
      {{0, 0, 0}, {0, 0, -1}, 180},   {{0, 0, 0}, {-2, 0, 0}, -90},
      {{0, 0, 0}, {1, 0, 1}, 45},     {{0, 0, 0}, {-1, 0, -1}, 225},
      {{1, 5, 1}, {2, -7, 2}, 45},    {{4, 0, 4}, {4, 9, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.to.x) + ", " + std::to_string(c.to.z));
    EXPECT_NEAR(HeadingTowards(c.from, c.to), c.heading, 1e-4f);
  }
}

TEST(AngleExtensions, HeadingDirectionFacesTheHeadingOnTheGroundAndInvertsHeadingTowards) {
  for (const float heading : {0.0f, 90.0f, 180.0f, -90.0f, 45.0f, 225.0f}) {
    SCOPED_TRACE(heading);
    const glm::vec3 d = HeadingDirection(heading);
    EXPECT_NEAR(d.y, 0.0f, 1e-6f);
    EXPECT_NEAR(d.x * d.x + d.z * d.z, 1.0f, 1e-5f);
    // Both sides are folded first, so 225 and -135 compare as the same heading.
    EXPECT_NEAR(GetRelativeAngle(HeadingTowards({0, 0, 0}, d)), GetRelativeAngle(heading), 1e-3f);
  }
  EXPECT_NEAR(HeadingDirection(90.0f).x, 1.0f, 1e-6f) << "90 faces +X";
  EXPECT_NEAR(HeadingDirection(0.0f).z, 1.0f, 1e-6f) << "0 faces +Z";
}

}  // namespace
