/*
 * Checks when coroutine routines run, wait and end, with a Host behaviour that logs or counts each
 * stretch between waits. StartRoutine runs a routine at once up to its first wait; later frames
 * resume it when the wait is over. Frames are 25 ms long, so the waits in seconds come out as
 * exact frame counts. The later tests end routines through their handle, their host or themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;

  Routine Steps() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::frameCount()));
    co_await Seconds(0.1f);
    log.push_back("seconds at " + std::to_string(Time::frameCount()));
  }
  Routine Child(int id) {
    log.push_back("child " + std::to_string(id) + " begin");
    co_await NextFrame();
    log.push_back("child " + std::to_string(id) + " end");
  }
  Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  Routine Parent() {
    co_await Child(1);
    co_await Instant();
    log.push_back("parent after children");
  }
  // Ticks once on starting and once for each frame after, so n frames give n + 1 ticks.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.RunFrame(1.0 / 40.0);
  }
  Runtime runtime;
  // Relies on the runtime declared above, which must exist before an object is created.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
  host->StartRoutine(host->Steps());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
  Frames(1);
  EXPECT_EQ(host->log.back(), "frame 1");
  // 0.1 s at 25 ms a frame: due four frames after the wait began.
  Frames(5);
  // The wait began in frame 1, at 0.025 s, and ends at 0.125 s, which is frame 5. Frame 6 also
  // runs, but adds nothing to the log.
  EXPECT_EQ(host->log.back(), "seconds at 5");
}

TEST_F(RoutineTest, SecondsFollowTheTimeScale) {
  Time::SetTimeScale(0.5f);
  bool done = false;
  // The flag is a parameter and not a capture: captures live in the lambda object, a temporary
  // that is gone before the routine resumes, while parameters are kept in the coroutine's frame.
  host->StartRoutine([](bool& flag) -> Routine {
    co_await Seconds(0.1f);
    flag = true;
  }(done));
  Frames(7);
  EXPECT_FALSE(done);  // 7 frames of 12.5 ms game time
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, UntilIsCheckedAtOnceAndEachFrame) {
  int value = 0;
  int passed = 0;
  auto waitFor = [](int& v, int& p, int target) -> Routine {
    co_await Until([&v, target] { return v >= target; });
    ++p;
  };
  host->StartRoutine(waitFor(value, passed, 0));
  EXPECT_EQ(passed, 1);  // already true: no frame is lost
  host->StartRoutine(waitFor(value, passed, 2));
  Frames(2);
  EXPECT_EQ(passed, 1);
  value = 2;
  Frames(1);
  EXPECT_EQ(passed, 2);
}

TEST_F(RoutineTest, ChildRoutinesRunInsideTheirParent) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"child 1 begin"}));
  Frames(1);
  // One frame is enough for it all: a finished child hands control straight back, and a child
  // without a wait costs no frame.
  EXPECT_EQ(host->log, (std::vector<std::string>{"child 1 begin", "child 1 end", "instant", "parent after children"}));
}

TEST_F(RoutineTest, StopsWithItsHandleAndWithItsHost) {
  const RoutineHandle handle = host->StartRoutine(host->Forever());
  Frames(3);
  // One tick from the start and three from the frames.
  EXPECT_EQ(host->ticks, 4);
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(host->ticks, 4);

  // Its first tick, the fifth in all, comes at once. Activating the host again does not bring the
  // routine back.
  host->StartRoutine(host->Forever());
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(host->ticks, 5);  // deactivation ended it

  const RoutineHandle last = host->StartRoutine(host->Forever());
  Destroy(&host->gameObject());
  Frames(1);
  EXPECT_FALSE(last.IsRunning());
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
  host->StartRoutine(host->Forever());
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(host->ticks, 3);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  int after = 0;
  host->StartRoutine([](Host& h, int& a) -> Routine {
    co_await NextFrame();
    h.StopAllRoutines();
    // Reached even though the routine has just been stopped: running code is not cut off, but the
    // wait that follows never returns.
    ++a;
    co_await NextFrame();
    ++a;
  }(*host, after));
  Frames(3);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
  host->gameObject().SetActive(false);
  const RoutineHandle handle = host->StartRoutine(host->Steps());
  EXPECT_FALSE(handle.IsRunning());
  // Not even "begin" is logged: calling Steps only creates the routine, and its body waits for
  // StartRoutine to run it.
  EXPECT_TRUE(host->log.empty());
}

}  // namespace
