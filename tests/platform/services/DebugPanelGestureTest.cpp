/*
 * Feeds timed pointer samples to the long-press gesture that opens the debug panel and collects
 * the times at which it fires. Hold builds one press with its release, and the `+` operator
 * strings presses together. Each run uses a fresh gesture, so no state carries over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/services/DebugPanelGesture.h"

namespace {

constexpr float kHeight = 960.0f;
const glm::vec2 kCorner{30.0f, 930.0f};  // near the top-left, origin bottom-left
const glm::vec2 kElsewhere{300.0f, 500.0f};

struct Sample {
  double seconds;
  bool held;
  glm::vec2 position;
};

// The times at which the gesture fired.
std::vector<double> Fired(const std::vector<Sample>& samples) {
  DebugPanelGesture gesture;
  std::vector<double> fired;
  for (const Sample& s : samples) {
    if (gesture.Feed({s.held, s.position}, kHeight, s.seconds)) fired.push_back(s.seconds);
  }
  return fired;
}

// A press held from `from` to `to` at `position`, sampled every 0.1 s.
std::vector<Sample> Hold(double from, double to, glm::vec2 position) {
  std::vector<Sample> samples;
  // Rounded, because the division may land just under a whole number and a plain cast would then
  // drop the last sample.
  const int count = static_cast<int>(std::lround((to - from) / 0.1));
  for (int i = 0; i <= count; ++i) samples.push_back({from + 0.1 * i, true, position});
  // The release follows 0.05 s later, so a next press must start after that to keep the times
  // rising.
  samples.push_back({to + 0.05, false, position});
  return samples;
}

std::vector<Sample> operator+(std::vector<Sample> a, const std::vector<Sample>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DebugPanelGestureTest, ASecondInTheTopLeftCornerOpensThePanelOnce) {
  const auto fired = Fired(Hold(0.0, 3.0, kCorner));
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 1.0, 1e-6);
}

TEST(DebugPanelGestureTest, OtherPressesDoNotOpenIt) {
  struct Case {
    const char* what;
    std::vector<Sample> samples;
  };
  std::vector<Sample> wandering = Hold(0.0, 2.0, kCorner);
  wandering[5].position = kElsewhere;  // leaves the corner at 0.5 s and comes back
  std::vector<Sample> arriving = Hold(0.0, 2.0, kElsewhere);
  // From 0.3 s on the pointer rests in the corner for 1.7 s, but the press did not begin there.
  for (size_t i = 3; i < arriving.size(); ++i) arriving[i].position = kCorner;
  const Case cases[] = {
      {"too short", Hold(0.0, 0.9, kCorner)},
      {"two short presses", Hold(0.0, 0.6, kCorner) + Hold(0.7, 1.3, kCorner)},
      {"elsewhere", Hold(0.0, 3.0, kElsewhere)},
      {"bottom-left corner", Hold(0.0, 3.0, {30.0f, 30.0f})},
      {"just outside", Hold(0.0, 3.0, {81.0f, 930.0f})},
      {"leaves the corner", wandering},
      {"starts elsewhere", arriving},
  };
  for (const Case& c : cases) EXPECT_TRUE(Fired(c.samples).empty()) << c.what;
}

TEST(DebugPanelGestureTest, EachNewLongPressOpensItAgain) {
  // The release at 1.55 s ends the first press. The second starts at 2.0 s and fires one second
  // later, at 3.0 s.
  const auto fired = Fired(Hold(0.0, 1.5, kCorner) + Hold(2.0, 3.5, kCorner));
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[1], 3.0, 1e-6);
}

}  // namespace
