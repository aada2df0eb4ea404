/*
 * Compares the generator with an independent reference computation, so that any change to its
 * number sequence is noticed. The reference supplies the raw states, and the tests derive from
 * them what skipping and bounded draws must return. Each generator is built without a seed and
 * therefore starts from the same state.
 */
#include "foundation/XorShift.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Quillbase::Scripts::Libs::XorShift;

// The published xorshift starting state and one step of the 13, 7, 17 triple, written out apart
// from the class under test.
constexpr uint64_t kStart = 88172645463325252ull;
// Unsigned 64-bit arithmetic drops the bits shifted out at the top, which the sequence depends on.
// The three shifts must stay in this order, each working on the previous result.
uint64_t ReferenceStep(uint64_t x) {
  const uint64_t a = x ^ (x << 13);
  const uint64_t b = a ^ (a >> 7);
  return b ^ (b << 17);
}

// Element 0 is the state after one step, matching the first GetNext() of a new generator; the
// starting state itself is not included.
std::vector<uint64_t> ReferenceSequence(size_t count) {
  std::vector<uint64_t> values;
  uint64_t x = kStart;
  for (size_t i = 0; i < count; ++i) values.push_back(x = ReferenceStep(x));
  return values;
}

TEST(XorShiftTest, FirstValuesFollowTheShiftTriple) {
  XorShift generator;
  // The literal checks the generator without the reference code, so a mistake shared by both would
  // still show up.
  EXPECT_EQ(generator.GetNext(), 8748534153485358512ull);  // first value of the published sequence
  XorShift fresh;
  for (const uint64_t expected : ReferenceSequence(8)) EXPECT_EQ(fresh.GetNext(), expected);
}

TEST(XorShiftTest, EveryGeneratorRepeatsTheSameSequence) {
  XorShift first;
  XorShift second;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.GetNext(), second.GetNext()) << "draw " << i;
}

// After Skip(3) the next value is the fourth, at index 3. Zero and negative counts leave the state
// where it was.
TEST(XorShiftTest, SkipAdvancesOncePerCount) {
  const std::vector<uint64_t> expected = ReferenceSequence(4);
  struct Case {
    int skip;
    uint64_t next;
  };
  for (const Case& c : {Case{3, expected[3]}, Case{1, expected[1]}, Case{0, expected[0]},
                        Case{-2, expected[0]}}) {
    SCOPED_TRACE(c.skip);
    XorShift generator;
    generator.Skip(c.skip);
    EXPECT_EQ(generator.GetNext(), c.next);
  }
}

// Upper bounds are inclusive, so GetNext(9) is the state modulo 10, here 2, and Range(-3, 3) picks
// among 7 values, here -3 as the state is divisible by 7. Spans up to 2^32 values do not fit an
// int, hence the 64-bit arithmetic in the expectations. When the bounds are equal or reversed,
// Range returns its first argument.
TEST(XorShiftTest, BoundedDrawsUseTheNextStateAndAlwaysAdvance) {
  const std::vector<uint64_t> reference = ReferenceSequence(2);
  const uint64_t x = reference[0];
  struct Case {
    const char* name;
    int (*draw)(XorShift&);
    int expected;
  };
  const Case cases[] = {
      {"GetNext(0)", [](XorShift& g) { return g.GetNext(0); }, 0},
      {"GetNext(-5)", [](XorShift& g) { return g.GetNext(-5); }, 0},
      {"GetNext(9)", [](XorShift& g) { return g.GetNext(9); }, static_cast<int>(x % 10)},
      {"GetNext(INT_MAX)", [](XorShift& g) { return g.GetNext(INT_MAX); },
       static_cast<int>(x % (1ull << 31))},
      {"Range(5, 5)", [](XorShift& g) { return g.Range(5, 5); }, 5},
      {"Range(7, 3)", [](XorShift& g) { return g.Range(7, 3); }, 7},
      {"Range(-3, 3)", [](XorShift& g) { return g.Range(-3, 3); }, -3 + static_cast<int>(x % 7)},
      {"Range(INT_MIN, INT_MAX)", [](XorShift& g) { return g.Range(INT_MIN, INT_MAX); },
       static_cast<int>(INT_MIN + static_cast<int64_t>(x % (1ull << 32)))},
      {"Range(INT_MAX, INT_MIN)", [](XorShift& g) { return g.Range(INT_MAX, INT_MIN); }, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XorShift generator;
    EXPECT_EQ(c.draw(generator), c.expected);
    // Exactly one step has been used, even where the result was fixed beforehand. Callers sharing
    // a sequence thus stay in step whatever bounds they pass.
    EXPECT_EQ(generator.GetNext(), reference[1]);
  }
}

TEST(XorShiftTest, RangeStaysWithinItsBounds) {
  XorShift generator;
  bool sawMin = false;
  bool sawMax = false;
  // Only five values are possible, so 1000 draws leave ample room to meet both ends.
  for (int i = 0; i < 1000; ++i) {
    const int value = generator.Range(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 2);
    sawMin |= value == -2;
    sawMax |= value == 2;
  }
  EXPECT_TRUE(sawMin && sawMax) << "both bounds are included";
}

}  // namespace
