/*
 * Checks how a polyline is cut at a fraction of its length, and the running lengths such a cut can
 * be measured by. GetPolyLine returns the points passed so far with the cut point as the last one.
 * The cases concentrate on bends, coinciding points and positions at or beyond the ends.
 */
#include "foundation/PolyLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Quillbase::Libs::PolyLine;
using Points = std::vector<glm::vec3>;

void ExpectPoints(const Points& actual, const Points& expected) {
  // ASSERT leaves this helper on a mismatch, so the loop cannot index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f);
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f);
  }
}

TEST(PolyLineTest, CutsAtAFractionOfTheLength) {
  const Points straight = {{0, 0, 0}, {10, 0, 0}};
  const Points corner = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  struct Case {
    std::string name;
    Points points;
    float position;
    Points expected;
  };
  // The corner line is 3 + 4 = 7 long. Position 0.5 means 3.5, which is 0.5 into the second
  // segment, hence (3, 0.5, 0); position 3/7 lands on the bend, which is then listed once.
  // Position 2 means 14, measured along the first segment's direction. When all points coincide
  // the length is 0, and the result must still be two real points: a NaN would fail the
  // comparison.
  const std::vector<Case> cases = {
      {"straight at 0 repeats the first point", straight, 0.0f, {{0, 0, 0}, {0, 0, 0}}},
      {"straight at half", straight, 0.5f, {{0, 0, 0}, {5, 0, 0}}},
      {"straight at 1", straight, 1.0f, straight},
      {"corner inside the first segment", corner, 1.0f / 7.0f, {{0, 0, 0}, {1, 0, 0}}},
      {"corner exactly at the bend", corner, 3.0f / 7.0f, {{0, 0, 0}, {3, 0, 0}}},
      {"corner inside the second segment", corner, 0.5f, {{0, 0, 0}, {3, 0, 0}, {3, 0.5f, 0}}},
      {"corner at 1", corner, 1.0f, corner},
      {"above 1 extends the first segment", corner, 2.0f, {{0, 0, 0}, {14, 0, 0}}},
      {"coinciding first points", {{1, 1, 1}, {1, 1, 1}, {5, 1, 1}}, 0.0f, {{1, 1, 1}, {1, 1, 1}}},
      {"coinciding first points, cut later", {{1, 1, 1}, {1, 1, 1}, {5, 1, 1}}, 0.5f,
       {{1, 1, 1}, {1, 1, 1}, {3, 1, 1}}},
      {"all points the same", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, 0.7f, {{2, 2, 2}, {2, 2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoints(PolyLine(c.points).GetPolyLine(c.position), c.expected);
  }
}

TEST(PolyLineTest, FewerThanTwoPointsComeBackAsTheyAre) {
  for (const Points& points : {Points{}, Points{{1, 2, 3}}}) {
    // With no segment there is nothing to cut, so the position has no effect.
    const PolyLine line(points);
    for (const float position : {0.0f, 0.5f, 1.0f}) {
      ExpectPoints(line.GetPolyLine(position), points);
    }
  }
}

TEST(PolyLineTest, KeepsItsOwnCopyOfThePoints) {
  Points points = {{0, 0, 0}, {10, 0, 0}};
  const PolyLine line(points);
  // If the line merely referred to the caller's vector, the cut below would follow these new
  // points.
  points.assign({{0, 0, 0}, {0, 0, 99}, {1, 1, 1}});
  ExpectPoints(line.GetPolyLine(0.5f), {{0, 0, 0}, {5, 0, 0}});
}

TEST(PolyLineTest, SegmentInformationIsTheCumulativeLength) {
  const Points points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 0}, {0, 4, 0}};
  // Each entry is the distance from the first point along the line, so the last one is the total.
  // The repeated point adds nothing, which is why 7 appears twice, and the final step of 3 gives
  // 10.
  EXPECT_EQ(PolyLine::SetupSegmentInformation(points), (std::vector<float>{0, 3, 7, 7, 10}));
  EXPECT_TRUE(PolyLine::SetupSegmentInformation({}).empty());
}

}  // namespace
