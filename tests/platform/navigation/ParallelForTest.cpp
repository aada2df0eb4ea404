#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/navigation/NavParallel.h"

namespace {

// Every index runs exactly once, whoever else is using the threads at the same time, and one
// failed piece fails the whole call.
TEST(ParallelForTest, TwoCallersAtOnceEachRunEveryIndexOnceAndHearOfTheirOwnFailures) {
  constexpr size_t kCount = 2000;
  std::vector<std::atomic<int>> runsA(kCount), runsB(kCount);
  bool resultA = true, resultB = true;
  std::thread a([&] {
    for (int round = 0; round < 20; ++round)
      resultA = NavParallelFor(kCount, [&](size_t i) { return ++runsA[i] > 0 && i != 1234; }) && resultA;
  });
  std::thread b([&] {
    for (int round = 0; round < 20; ++round)
      resultB = NavParallelFor(kCount, [&](size_t i) { return ++runsB[i] > 0; }) && resultB;
  });
  a.join();
  b.join();
  EXPECT_FALSE(resultA);
  EXPECT_TRUE(resultB);
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(runsA[i].load(), 20) << i;
    ASSERT_EQ(runsB[i].load(), 20) << i;
  }
  EXPECT_TRUE(NavParallelFor(0, [](size_t) { return false; }));
  EXPECT_FALSE(NavParallelFor(1, [](size_t) { return false; }));
}

}  // namespace
