/*
 * Tests the stream filters ThrottleFirst and First by sending values while game time is stepped
 * forward by hand. Time is read from the static Time, so a test first runs frames up to a moment
 * and then calls OnNext. Subscribers append what they receive to a vector or log, which is
 * compared with the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/reactive/Subject.h"

namespace {

class ObservableTest : public ::testing::Test {
 protected:
  // A frame is 0.025 s of game time at scale 1 and 0.0125 s at scale 0.5, so the tap times below
  // fall on whole frames: 0.475 is 19 steps at scale 1, and 0.4875 is 39 at scale 0.5.
  static constexpr int64_t kFrameMicros = 25000;
  // Runs whole frames until game time reaches the given second.
  static void RunUntil(Runtime& runtime, float seconds) {
    while (Time::time() < seconds - 1e-4f) runtime.RunFrameMicros(kFrameMicros);
  }
  Runtime runtime;
  Subject<float> taps;
  std::vector<float> passed;
};

struct ThrottleCase {
  const char* name;
  float window;
  float timeScale;
  std::vector<float> tapsAt;  // game time
  std::vector<float> expected;
};

TEST_F(ObservableTest, ThrottleFirstPassesAValueThenDropsThoseWithinTheWindow) {
  // The window runs from the last value that passed; dropped ones do not extend it. With 0.5 and
  // taps at 0, 0.3 and 0.6, the last passes because it is 0.6 after the first, although only 0.3
  // after the dropped one. A gap equal to the window passes too.
  const ThrottleCase cases[] = {
      {"taps at 0, 0.3, 0.6", 0.5f, 1.0f, {0.0f, 0.3f, 0.6f}, {0.0f, 0.6f}},
      {"exactly at the window passes", 0.5f, 1.0f, {0.0f, 0.475f, 0.5f, 0.975f, 1.0f}, {0.0f, 0.5f, 1.0f}},
      {"two taps in one frame", 0.25f, 1.0f, {0.1f, 0.1f, 0.35f}, {0.1f, 0.35f}},
      {"the window is game time", 0.5f, 0.5f, {0.0f, 0.25f, 0.4875f, 0.5f}, {0.0f, 0.5f}},
  };
  for (const ThrottleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime fresh;  // game time from 0
    Time::SetTimeScale(c.timeScale);
    Subject<float> subject;
    std::vector<float> got;
    subject.ThrottleFirst(c.window).Subscribe([&](const float& t) { got.push_back(t); });
    for (const float at : c.tapsAt) {
      RunUntil(fresh, at);
      subject.OnNext(Time::time());
    }
    // The sizes must match before the loop, which indexes both vectors.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f);
  }
}

TEST_F(ObservableTest, EverySubscriptionHasItsOwnWindow) {
  std::vector<std::string> log;
  taps.ThrottleFirst(0.5f).Subscribe([&](const float&) { log.push_back("early"); });
  taps.OnNext(0.0f);
  RunUntil(runtime, 0.3f);
  // This window opens at 0.3, so the tap at 0.5 is dropped here, while the first subscription,
  // last passed at 0.0, lets it through.
  taps.ThrottleFirst(0.5f).Subscribe([&](const float&) { log.push_back("late"); });
  taps.OnNext(0.3f);
  RunUntil(runtime, 0.5f);
  taps.OnNext(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "early"}));
}

TEST_F(ObservableTest, FirstPassesOneValueAndEndsItsSubscription) {
  const Subscription first = taps.First().Subscribe([&](const float& v) {
    passed.push_back(v);
    taps.OnNext(v + 100.0f);  // sent from inside: already ended
  });
  taps.OnNext(1.0f);
  taps.OnNext(2.0f);
  EXPECT_EQ(passed, std::vector<float>{1.0f});
  EXPECT_TRUE(first.IsDisposed());
  EXPECT_FALSE(taps.HasObservers());

  // A new subscription lets one more through; disposed before any value, none.
  taps.ThrottleFirst(0.5f).First().Subscribe([&](const float& v) { passed.push_back(v); });
  // Values are negated so that one slipping through after Dispose would show up as -3.
  taps.First().Subscribe([&](const float& v) { passed.push_back(-v); }).Dispose();
  taps.OnNext(3.0f);
  taps.OnNext(4.0f);
  EXPECT_EQ(passed, (std::vector<float>{1.0f, 3.0f}));
}

TEST_F(ObservableTest, AnInvalidWindowIsReportedAndLetsEveryValueThrough) {
  std::vector<std::string> errors;
  const int listener = Debug::AddListener([&](Debug::Level level, const std::string& m) {
    if (level == Debug::Level::Error) errors.push_back(m);
  });
  taps.ThrottleFirst(-1.0f).Subscribe([&](const float& v) { passed.push_back(v); });
  // The listener is removed before any value is sent, so the one error has to come from building
  // or subscribing the stream, not from delivering values.
  Debug::RemoveListener(listener);
  taps.OnNext(1.0f);
  taps.OnNext(2.0f);
  EXPECT_EQ(passed, (std::vector<float>{1.0f, 2.0f}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ThrottleFirst"), std::string::npos);
}

}  // namespace
