/*
 * Checks a quadratic curve that is built from two end points and either a bend ratio or a normal
 * vector. The first three tests look at the control point P1 that each constructor derives, while
 * the last two set Ratio and read Current(), which depends on the Ratio assigned last. Expected
 * positions come from a separately written formula, so a slip in the curve's own arithmetic cannot
 * hide.
 */
#include "foundation/CatmullRom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace {

using Quillbase::Easings::CatmullRom;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The same quadratic written in Bernstein form.
glm::vec3 Bernstein(const CatmullRom& curve, float t) {
  return (1 - t) * (1 - t) * curve.P0 + 2 * t * (1 - t) * curve.P1 + t * t * curve.P2;
}

TEST(CatmullRomTest, BendByRatioOfTheChord) {
  struct Case {
    std::string name;
    glm::vec3 p0;
    glm::vec3 p1;
    float r;
    glm::vec3 control;
  };
  // The control point is the chord's midpoint plus r times the chord's length along (1, d.x / d.y,
  // 0) made unit length. For the chord to (2, 2, 0) the length is 2√2 and r is 1, so (2, 2, 0) is
  // added to the midpoint (1, 1, 0), giving (3, 3, 0).
  const Case cases[] = {
      {"level chord bends straight up", {0, 0, 0}, {2, 0, 0}, 0.5f, {1, 1, 0}},
      {"level chord along z", {0, 0, 0}, {0, 0, 4}, 0.25f, {0, 1, 2}},
      {"negative r bends down", {1, 0, 1}, {3, 0, 1}, -1.0f, {2, -2, 1}},
      {"vertical chord bends along +x", {0, 0, 0}, {0, 2, 0}, 0.5f, {1, 1, 0}},
      {"diagonal chord up", {0, 0, 0}, {2, 2, 0}, 1.0f, {3, 3, 0}},
      {"diagonal chord down", {0, 0, 0}, {2, -2, 0}, 1.0f, {3, -3, 0}},
      {"coinciding ends", {1, 2, 3}, {1, 2, 3}, 5.0f, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CatmullRom curve(c.p0, c.p1, c.r);
    ExpectNear(curve.P0, c.p0);
    ExpectNear(curve.P1, c.control);
    ExpectNear(curve.P2, c.p1);
  }
}

TEST(CatmullRomTest, SlantedBendKeepsItsLengthAndStaysInTheXYPlane) {
  const glm::vec3 p0(0, 0, 0);
  // In the third point d.x / d.y is 1e36, which fits a float while its square does not, so a plain
  // normalisation would lose the bend. In the last point the squared length underflows to 0, so
  // the tolerance below is 0 too.
  const glm::vec3 cases[] = {{3, 1, 2}, {-4, 0.5f, 0}, {1e6f, 1e-30f, 0}, {0, -1e-30f, 0}};
  for (const glm::vec3& p1 : cases) {
    SCOPED_TRACE(p1.x);
    const CatmullRom curve(p0, p1, 0.5f);
    const glm::vec3 offset = curve.P1 - (p0 + p1) * 0.5f;
    ASSERT_FALSE(std::isnan(offset.x) || std::isnan(offset.y));
    // The tolerance grows with the chord because neighbouring floats near 1e6 are already 0.0625
    // apart.
    EXPECT_NEAR(glm::length(offset), glm::length(p1 - p0) * 0.5f, 1e-3f * glm::length(p1 - p0));
    EXPECT_EQ(offset.z, 0.0f);
    EXPECT_GE(offset.x, 0.0f) << "the direction (1, d.x / d.y, 0) never points to -x";
  }
}

TEST(CatmullRomTest, BendTowardTheNormalsSide) {
  struct Case {
    std::string name;
    glm::vec3 p1;
    glm::vec3 normal;
    glm::vec3 control;
  };
  // The shift from the midpoint is the cross product of the unit chord direction and the normal:
  // (1, 0, 0) × (0, 0, 2) = (0, -2, 0). It therefore scales with the normal's length and not with
  // the chord's.
  const Case cases[] = {
      {"normal along +z", {4, 0, 0}, {0, 0, 2}, {2, -2, 0}},
      {"same bend on a longer chord", {10, 0, 0}, {0, 0, 2}, {5, -2, 0}},
      {"normal parallel to the chord", {4, 0, 0}, {3, 0, 0}, {2, 0, 0}},
      {"slanted normal keeps only the sine part", {0, 0, 2}, {1, 0, 1}, {0, 1, 1}},
      {"coinciding ends", {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CatmullRom curve({0, 0, 0}, c.p1, c.normal);
    ExpectNear(curve.P1, c.control);
  }
}

TEST(CatmullRomTest, CurrentFollowsTheQuadraticIncludingBeyondTheEnds) {
  CatmullRom curve({0, 0, 0}, {2, 0, 0}, 0.5f);
  curve.Ratio = 0.5f;
  // P1 is (1, 1, 0) here, so t = 0.5 gives 0.5 * (1, 1, 0) + 0.25 * (2, 0, 0) = (1, 0.5, 0).
  ExpectNear(curve.Current(), {1, 0.5f, 0});
  // Ratio is not clamped: -0.5 and 2 must continue the same quadratic past its ends.
  for (const float t : {0.0f, 0.25f, 1.0f, -0.5f, 2.0f}) {
    SCOPED_TRACE(t);
    curve.Ratio = t;
    ExpectNear(curve.Current(), Bernstein(curve, t));
  }
  curve.Ratio = 0.0f;
  ExpectNear(curve.Current(), curve.P0);
  curve.Ratio = 1.0f;
  ExpectNear(curve.Current(), curve.P2);
}

TEST(CatmullRomTest, ParallelNormalGivesAStraightLine) {
  CatmullRom curve({0, 0, 0}, {4, 0, 0}, glm::vec3(-1, 0, 0));
  for (const float t : {0.1f, 0.5f, 0.9f}) {
    curve.Ratio = t;
    // P1 falls on the midpoint (2, 0, 0), so x is 2t(1 - t) * 2 + t² * 4 = 4t and the point moves
    // evenly.
    ExpectNear(curve.Current(), {4 * t, 0, 0});
  }
}

}  // namespace
