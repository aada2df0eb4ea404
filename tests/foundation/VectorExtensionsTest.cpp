/*
 * Checks the length of a path through a list of points and the distance between two points.
 */
#include "foundation/VectorExtensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Quillbase::Extensions;

TEST(VectorExtensionsTest, TotalLengthSumsConsecutiveDistances) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    float length;
  };
  // The corner case tells a path from a straight line: 3 + 4 = 7, whereas its end points are only
  // 5 apart. Fewer than two points have no segment and so no length.
  const Case cases[] = {
      {"empty", {}, 0},
      {"one point", {{3, 4, 5}}, 0},
      {"one segment", {{0, 0, 0}, {3, 4, 0}}, 5},
      {"corner", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7},
      {"there and back", {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}}, 4},
      {"repeated point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 3}}, 2},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GetTotalLength(c.points), c.length) << c.name;
}

TEST(VectorExtensionsTest, DistanceIsSymmetric) {
  EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5);
  EXPECT_FLOAT_EQ(Distance({4, 6, 3}, {1, 2, 3}), 5);
  EXPECT_FLOAT_EQ(Distance({-1, -1, -1}, {-1, -1, -1}), 0);
}

}  // namespace
