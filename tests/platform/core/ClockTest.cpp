#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace {

// Counts the physics steps of each frame and what the frame's clocks read.
class StepCounter : public Behaviour {
 public:
  void FixedUpdate() override {
    ++steps;
    fixedDelta = Time::deltaTime();
    lastStepTime = Time::time();
  }
  void Update() override { frameDelta = Time::deltaTime(); }
  int steps = 0;
  float fixedDelta = 0;
  float lastStepTime = 0;
  float frameDelta = 0;
};

// A window's real frame times are uneven: short, long, a stall, a clock that stood still or
// stepped back. Each frame is taken as it came, up to a third of a second, never below zero; the
// physics steps keep their 20 ms and never run ahead of the frame's game time.
TEST(ClockTest, UnevenRealFrameTimesAreClampedAndThePhysicsStepsCatchUpInWholeSteps) {
  struct Frame {
    int64_t realMicros;
    float delta;  // the frame's game time in seconds
    int steps;    // physics steps in the frame
  };
  const Frame frames[] = {
      {10000, 0.010f, 0},       // 10 ms: no step is due yet
      {15000, 0.015f, 1},       // 25 ms in all: the first step
      {2000000, 1.0f / 3, 16},  // a two-second stall counts a third of a second
      {0, 0.0f, 0},             // the clock stood still
      {-5000, 0.0f, 0},         // or went back
      {45000, 0.045f, 3},       // 403.3 ms in all: steps at 360, 380 and 400 ms
      {5000, 0.005f, 0},
      {12000, 0.012f, 1},       // leftovers add up to the step at 420 ms
  };
  Runtime runtime;
  auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
  double time = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.realMicros);
    counter->steps = 0;
    runtime.RunFrameMicros(f.realMicros);
    time += f.delta;
    EXPECT_NEAR(Time::unscaledDeltaTime(), f.delta, 1e-6f);
    EXPECT_NEAR(counter->frameDelta, f.delta, 1e-6f);
    EXPECT_NEAR(Time::time(), time, 1e-5);
    EXPECT_EQ(counter->steps, f.steps);
    if (f.steps > 0) {
      EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f) << "inside a step, the step's length";
      EXPECT_LE(counter->lastStepTime, Time::time() + 1e-6f) << "no step runs ahead of the frame";
      EXPECT_GT(counter->lastStepTime + 0.02f, Time::time()) << "and none is left behind";
    }
  }
}

// The time scale shortens the game time of a frame, not the step: fewer steps per frame.
TEST(ClockTest, AHalfTimeScaleHalvesTheFramesGameTimeAndKeepsTheStepLength) {
  Runtime runtime;
  auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 40; ++i) runtime.RunFrameMicros(25000);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(counter->steps, 25);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(counter->frameDelta, 0.0125f);
}

}  // namespace
