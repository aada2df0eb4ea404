/*
 * Pins down the edge cases of the small value helpers: parsing an integer with a default,
 * clamping, slicing and random sampling. Most tests walk a table of inputs and expected results,
 * so a new edge case is usually one more row. The sampling test relies on seeding the shared game
 * generator, which makes its draws repeatable.
 */
#include "foundation/ValueExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Quillbase::Extensions;

TEST(ValueExtensionsTest, ToIntParsesDecimalIntegersOrGivesTheDefault) {
  struct Case {
    std::optional<std::string_view> text;
    int expected;
  };
  // No row's text spells 7, so a result of 7 can only be the default and not a parsed number.
  const int fallback = 7;
  const Case cases[] = {
      {" 42 ", 42},
      {"4.2", fallback},
      {std::nullopt, fallback},
      {"", fallback},
      {"   ", fallback},
      {"-17", -17},
      {"+5", 5},
      {"\t9\r\n", 9},
      {"00042", 42},
      {"2147483647", INT_MAX},
      {"2147483648", fallback},
      {"-2147483648", INT_MIN},
      {"-2147483649", fallback},
      {"99999999999999999999999", fallback},
      {"12a", fallback},
      {"- 5", fallback},
      {"+-1", fallback},
      {"-", fallback},
      {"0x10", fallback},
      {"1 2", fallback},
      {"0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? "\"" + std::string(*c.text) + "\"" : "no text");
    EXPECT_EQ(ToInt(c.text, fallback), c.expected);
  }
}

// The order matters only when the bounds are crossed. With bounds 5 and 1, a value of 3 is below
// the lower bound and gives 5, while 7 passes that test and is then cut to 1.
TEST(ValueExtensionsTest, ClampTestsTheLowerBoundFirst) {
  struct Case {
    double value;
    double min;
    double max;
    double expected;
  };
  const Case cases[] = {{3, 5, 1, 5}, {7, 5, 1, 1}, {2, 1, 3, 2}, {0, 1, 3, 1},
                        {4, 1, 3, 3}, {1, 1, 3, 1}, {3, 1, 3, 3}, {-0.5, -1, 0, -0.5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Clamp(c.value, c.min, c.max), c.expected)
        << c.value << " in " << c.min << ".." << c.max;
  }
}

// The count is cut to what remains: from index 2 of six values, asking for 6 yields 4. A start
// outside the array, or a count of zero or less, gives an empty result; a negative start is not
// moved up to 0.
TEST(ValueExtensionsTest, SliceCopiesWhatTheArrayHolds) {
  const std::vector<int> values = {10, 11, 12, 13, 14, 15};
  struct Case {
    int start;
    int num;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {2, 6, {12, 13, 14, 15}}, {0, 6, values}, {1, 2, {11, 12}}, {5, 1, {15}},
      {0, 0, {}},               {6, 1, {}},     {9, 2, {}},       {2, -1, {}},
      {-1, 3, {}},              {0, INT_MAX, values},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slice<int>(values, c.start, c.num), c.expected) << c.start << ", " << c.num;
  }
  EXPECT_TRUE(Slice<int>({}, 0, 3).empty());
}

TEST(ValueExtensionsTest, SampleDrawsEveryElementFromTheGameGenerator) {
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  Random::InitState(1234);
  std::vector<std::string> draws;
  // With 400 draws from four names, missing one is vanishingly unlikely, and the fixed seed makes
  // the outcome the same on each run.
  for (int i = 0; i < 400; ++i) draws.push_back(Sample(names));
  EXPECT_EQ(std::set<std::string>(draws.begin(), draws.end()),
            std::set<std::string>(names.begin(), names.end()));

  // Seeding again must replay the same draws, which shows that Sample takes its randomness from
  // this generator alone.
  Random::InitState(1234);
  for (size_t i = 0; i < draws.size(); ++i) ASSERT_EQ(Sample(names), draws[i]) << "draw " << i;
}

TEST(ValueExtensionsTest, SampleOfAnEmptyListThrows) {
  EXPECT_THROW(Sample(std::vector<int>{}), std::out_of_range);
  EXPECT_EQ(Sample(std::vector<int>{9}), 9);
}

}  // namespace
