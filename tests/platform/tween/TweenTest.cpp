/*
 * Steps a runtime by hand in frames of 25 ms and compares what tweens write with values worked out
 * from the frame number. A test makes a tween whose setter writes to a local variable, runs some
 * frames, then reads the variable and the tween's state. A tween made before frame 1 holds its
 * start value in that frame, so one of 0.5 s ends in frame 21, twenty steps later. Setters and
 * callbacks hold references to the test's locals, which are destroyed before the fixture's runner,
 * so no frame may run once a test body has returned.
 */
#include <gtest/gtest.h>

#include <map>

#include "TweenFixture.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// An alias of the fixture under the name the tests are listed by; it adds nothing.
class TweenTest : public TweenFixture {};

// Runs a given function from inside a frame's Update, which code in a test body, running between
// frames, can't do.
class TweenMaker : public Behaviour {
 public:
  void Update() override {
    // The check on the frame number makes this a single call. An empty function would throw here,
    // so set make before frame 2.
    if (Time::frameCount() == 2) make();
  }
  std::function<void()> make;
};

// A frame's tween pass sees (frame - 1) * 25 ms of tween time: the first pass applies the start.
TEST_F(TweenTest, FloatTweenFollowsItsEasingFrameByFrameAndEndsExactly) {
  std::map<int64_t, float> seen;  // frame -> value
  float valueAtComplete = -1.0f;
  int completions = 0;
  float value = 0.0f;
  const auto tween = Tween::Float(host, 1.3f, 0.1f, 0.5f, [&](float v) {
    value = v;
    seen[Time::frameCount()] = v;
  });
  // The setter runs before the completion callback, so the callback already finds the end value in
  // the captured variable.
  tween->OnComplete([&] {
    valueAtComplete = value;
    ++completions;
  });
  EXPECT_EQ(tween->GetEase(), Ease::OutQuad);
  EXPECT_FLOAT_EQ(tween->Duration(), 0.5f);
  EXPECT_TRUE(tween->IsActive());
  // Active but not yet playing: no tween pass has run since it was made.
  EXPECT_FALSE(tween->IsPlaying());

  // Four frames beyond the end in frame 21, so that a late write would show up as an extra entry
  // in the map.
  RunToFrame(25);
  // 1.3 - 1.2 * OutQuad(t), OutQuad(t) = 1 - (1 - t)^2
  EXPECT_EQ(seen.at(1), 1.3f);
  EXPECT_NEAR(seen.at(6), 0.775f, 1e-6f);   // t = 0.25: 0.4375
  EXPECT_NEAR(seen.at(11), 0.4f, 1e-6f);    // t = 0.5: 0.75
  EXPECT_NEAR(seen.at(20), 0.103f, 1e-6f);  // t = 0.95: 0.9975
  EXPECT_EQ(seen.at(21), 0.1f);         // exactly, though 1.3 + (0.1 - 1.3) * 1 is not in float
  EXPECT_EQ(seen.size(), 21u);  // nothing after the end
  EXPECT_EQ(valueAtComplete, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenTest, ToStartsFromTheValueReadWhenItsDelayEnds) {
  float x = 1.0f;
  int startedAt = 0;
  const auto tween = Tween::To(host, [&] { return x; }, [&](float v) { x = v; }, 9.0f, 0.2f);
  // SetEase returns a reference to the tween, so the later settings chain on it with a dot.
  tween->SetEase(Ease::Linear).SetDelay(0.1f).OnStart([&] { startedAt = static_cast<int>(Time::frameCount()); });
  EXPECT_FLOAT_EQ(tween->Delay(), 0.1f);

  RunToFrame(3);
  EXPECT_EQ(x, 1.0f);  // still waiting
  EXPECT_FALSE(tween->IsPlaying());
  x = 5.0f;  // someone moves it during the delay
  RunToFrame(5);  // 0.1 s after the first pass
  EXPECT_EQ(startedAt, 5);
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_EQ(x, 5.0f);
  // The start moved to frame 5, so frame 9 is 0.1 s into a run of 0.2 s: 5 + (9 - 5) * 0.5 = 7.
  // Had the start been read at creation, this would be 1 + (9 - 1) * 0.5 = 5.
  RunToFrame(9);
  EXPECT_FLOAT_EQ(x, 7.0f);  // half-way from 5 to 9
  RunToFrame(13);
  EXPECT_EQ(x, 9.0f);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenTest, TimeScaleZeroFreezesItAndAHalfScaleHalvesItsSpeed) {
  float value = 0.0f;
  int updates = 0;
  const auto tween = Tween::Float(host, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
  tween->SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
  // Four steps of 25 ms are 0.1 s of 0.5 s, hence 0.2.
  RunToFrame(5);
  EXPECT_FLOAT_EQ(value, 0.2f);

  Time::SetTimeScale(0.0f);
  const int updatesBefore = updates;
  Frames(30);
  EXPECT_FLOAT_EQ(value, 0.2f);
  // A frozen tween isn't merely rewritten with the same value: its update callback stays silent
  // too.
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_TRUE(tween->IsActive());

  Time::SetTimeScale(0.5f);
  // Half speed gives 0.1 s of tween time, which adds 0.2.
  Frames(8);  // 8 * 12.5 ms
  EXPECT_FLOAT_EQ(value, 0.4f);
  Time::SetTimeScale(1.0f);
  // Eleven full steps are 0.275 s, which adds 0.55 to 0.4 and leaves one step of 0.05 to go.
  Frames(11);
  EXPECT_FLOAT_EQ(value, 0.95f);
  EXPECT_TRUE(tween->IsActive());
  Frames(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenTest, DestroyingTheHostKillsItWithoutCompleting) {
  GameObject* other = GameObject::Create("Other");
  float value = 0.0f;
  bool completed = false;
  const auto tween = Tween::Float(&other->transform(), 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
  tween->OnComplete([&] { completed = true; });
  Frames(4);
  const float before = value;
  EXPECT_GT(before, 0.0f);

  Destroy(other);
  Frames(1);  // the destruction happens at the end of this frame, after the tween pass
  EXPECT_TRUE(tween->IsActive());
  // Taken after the frame in which the host went. The later comparison with this value shows that
  // the 30 frames after it wrote nothing.
  const float atDestruction = value;
  EXPECT_GT(atDestruction, before);
  Frames(30);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_FALSE(completed);
  EXPECT_EQ(value, atDestruction);
  // The tween handle outlives its host, and host() then answers null rather than a dangling
  // pointer.
  EXPECT_EQ(tween->host(), nullptr);
}

TEST_F(TweenTest, AHostInactiveInTheHierarchyStandsStillAndResumesWhereItStopped) {
  GameObject* child = GameObject::Create("Child", &object->transform());
  float value = 0.0f;
  const auto tween = Tween::Float(&child->transform(), 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
  tween->SetEase(Ease::Linear);
  // Eight steps are 0.2 s of 0.5 s, hence 0.4.
  RunToFrame(9);
  EXPECT_FLOAT_EQ(value, 0.4f);

  object->SetActive(false);  // the parent: the child is inactive in the hierarchy
  // A whole second, twice the duration: if time were counted while the host is inactive, the tween
  // would be finished on its return.
  Frames(40);
  EXPECT_FLOAT_EQ(value, 0.4f);
  EXPECT_TRUE(tween->IsActive());

  object->SetActive(true);
  // Four steps add 0.2 to the 0.4 it stopped at, and the eight after them add the last 0.4.
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0.6f);  // no time was lost or skipped
  Frames(8);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndKillWithoutItJustStops) {
  float a = 0.0f;
  float b = 0.0f;
  int aCompleted = 0;
  int bCompleted = 0;
  const auto tweenA = Tween::Float(host, 0.0f, 3.0f, 1.0f, [&](float v) { a = v; });
  tweenA->OnComplete([&] { ++aCompleted; });
  const auto tweenB = Tween::Float(host, 0.0f, 3.0f, 1.0f, [&](float v) { b = v; });
  tweenB->OnComplete([&] { ++bCompleted; });
  Frames(3);
  const float bBefore = b;

  // Takes effect inside the call: the end value and the completion are checked before another
  // frame runs.
  tweenA->Kill(true);
  tweenB->Kill();
  EXPECT_EQ(a, 3.0f);
  EXPECT_EQ(aCompleted, 1);
  EXPECT_TRUE(tweenA->IsComplete());
  EXPECT_EQ(bCompleted, 0);
  EXPECT_FALSE(tweenB->IsActive());
  EXPECT_FALSE(tweenB->IsComplete());

  tweenA->Kill(true);  // already ended: nothing happens again
  Frames(5);
  EXPECT_EQ(aCompleted, 1);
  EXPECT_EQ(b, bBefore);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTween) {
  float value = 0.0f;
  int completions = 0;
  // The callback below reaches the handle by reference. A copy of the shared pointer stored in the
  // tween's own callback would make the tween keep itself alive.
  std::shared_ptr<Tween> tween = Tween::Float(host, 0.0f, 4.0f, 1.0f, [&](float v) { value = v; });
  tween->OnUpdate([&] {
    // Ends the tween while the runner is still in the middle of updating it. The interrupted
    // update must not write an in-between value over 4 afterwards, nor complete a second time.
    if (Time::frameCount() == 3) tween->Kill(true);
  });
  tween->OnComplete([&] { ++completions; });
  Frames(6);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->IsComplete());
}

// Made in an Update: first update in the same frame. Made during the tween pass: in the next one.
TEST_F(TweenTest, ANewTweenGetsItsFirstUpdateInTheNextTweenPass) {
  std::map<int64_t, float> madeInUpdate;
  std::map<int64_t, float> madeInPass;
  auto* maker = object->AddComponent<TweenMaker>();
  maker->make = [&] {
    // The returned handle is dropped, here and for the inner tween, so a playing tween must stay
    // alive without the caller holding it.
    Tween::Float(maker, 5.0f, 6.0f, 0.05f, [&](float v) { madeInUpdate[Time::frameCount()] = v; })
        ->SetEase(Ease::Linear)
        .OnComplete([&] {
          Tween::Float(maker, 1.0f, 0.0f, 0.025f, [&](float v) { madeInPass[Time::frameCount()] = v; })
              ->SetEase(Ease::Linear);
        });
  };
  // The first tween runs in frames 2 to 4 and completes in the pass of frame 4. The one made by
  // its callback waits for frame 5, then needs one step of 25 ms to end in frame 6.
  RunToFrame(7);
  EXPECT_EQ(madeInUpdate, (std::map<int64_t, float>{{2, 5.0f}, {3, 5.5f}, {4, 6.0f}}));
  EXPECT_EQ(madeInPass, (std::map<int64_t, float>{{5, 1.0f}, {6, 0.0f}}));
}

TEST_F(TweenTest, TransformShortcutsStartFromTheCurrentPlacement) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject* mover = GameObject::Create("Mover", &parent->transform());
  Transform& t = mover->transform();
  t.SetLocalPosition({1.0f, 2.0f, 3.0f});

  TweenShortcuts::LocalMoveYTo(t, 0.0f, 0.2f)->SetEase(Ease::Linear);
  TweenShortcuts::LocalScaleTo(t, glm::vec3(3.0f), 0.2f)->SetEase(Ease::Linear);
  // Half of 0.2 s: y goes from 2 to 1 and the scale from 1 to 2.
  RunToFrame(5);
  EXPECT_FLOAT_EQ(t.localPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);
  t.SetLocalPosition({7.0f, t.localPosition().y, 8.0f});  // x and z are not the tween's
  RunToFrame(9);
  EXPECT_EQ(t.localPosition(), glm::vec3(7.0f, 0.0f, 8.0f));
  EXPECT_EQ(t.localScale(), glm::vec3(3.0f));

  TweenShortcuts::MoveTo(t, {0.0f, 5.0f, 0.0f}, 0.1f);  // a world target under a parent at x = 10
  TweenShortcuts::LocalMoveTo(parent->transform(), {10.0f, 0.0f, 4.0f}, 0.1f);
  // One pass to apply the start and four steps of 25 ms for the 0.1 s. The parent moves only along
  // z, so the child's local x and y come out the same whichever of the two is applied first: 0 -
  // 10 = -10, and 5.
  Frames(5);
  EXPECT_EQ(parent->transform().localPosition(), glm::vec3(10.0f, 0.0f, 4.0f));
  EXPECT_NEAR(t.localPosition().x, -10.0f, 1e-5f);
  EXPECT_NEAR(t.localPosition().y, 5.0f, 1e-5f);
}

TEST_F(TweenTest, ColoursAndVectorsInterpolatePerComponent) {
  glm::vec4 colour(0.7f, 0.0f, 0.0f, 0.0f);
  Tween::To(host, [&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0.1f, 1.0f, 0.5f, 1.0f),
            0.1f)
      ->SetEase(Ease::InQuad);
  RunToFrame(3);  // t = 0.5, InQuad 0.25
  // Red falls while the others rise: 0.7 - 0.6 * 0.25 = 0.55, and blue is 0.5 * 0.25 = 0.125.
  EXPECT_FLOAT_EQ(colour.r, 0.55f);
  EXPECT_FLOAT_EQ(colour.g, 0.25f);
  EXPECT_FLOAT_EQ(colour.b, 0.125f);
  EXPECT_FLOAT_EQ(colour.a, 0.25f);
  RunToFrame(5);
  EXPECT_EQ(colour, glm::vec4(0.1f, 1.0f, 0.5f, 1.0f));
}

TEST_F(TweenTest, BadRequestsAreReportedAndNeverPlay) {
  float value = 0.0f;
  // Even a refused request returns a usable handle, so callers can go on without a null check.
  const auto hostless = Tween::Float(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
  EXPECT_FALSE(hostless->IsActive());
  // Has to stop the test on failure, because the next line indexes the vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("host"), std::string::npos);

  // A negative duration reads as 0: it ends at its first update.
  const auto negative = Tween::Float(host, 0.0f, 2.0f, -1.0f, [&](float v) { value = v; });
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("-1"), std::string::npos);
  Frames(1);
  EXPECT_TRUE(negative->IsComplete());
  EXPECT_EQ(value, 2.0f);

  // The tween has completed, so the call logs an error and leaves the delay at 0.
  negative->SetDelay(0.5f);  // too late
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(negative->Delay(), 0.0f);
}

// Builds its runtime by hand, as the fixture would bring a runner along.
TEST(TweenWithoutRunnerTest, IsReportedAndNeverPlays) {
  Runtime runtime;
  std::vector<std::string> errors;
  const int listener = Debug::AddListener([&](Debug::Level level, const std::string& m) {
    if (level == Debug::Level::Error) errors.push_back(m);
  });
  GameObject* object = GameObject::Create("Host");
  float value = 0.0f;
  const auto tween = Tween::Float(&object->transform(), 0.0f, 1.0f, 0.1f, [&](float v) { value = v; });
  runtime.RunFrameMicros(25000);
  // Comes before the checks: a failing ASSERT returns at once, and would leave a listener holding
  // a reference to a destroyed vector.
  Debug::RemoveListener(listener);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(value, 0.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TweenRunner"), std::string::npos);
}

// The inner scope ends the runner's life while the runtime, the host and the tween handle live on,
// so the runner's end alone can have killed the tween.
TEST(TweenRunnerLifetimeTest, ARunnerGoneKillsWhatItPlayedWithoutCompleting) {
  Runtime runtime;
  GameObject* object = GameObject::Create("Host");
  bool completed = false;
  std::shared_ptr<Tween> tween;
  {
    TweenRunner runner(runtime);
    EXPECT_EQ(TweenRunner::Current(), &runner);
    tween = Tween::Float(&object->transform(), 0.0f, 1.0f, 0.1f, [](float) {});
    tween->OnComplete([&] { completed = true; });
    // One frame only applies the start, so the tween is still playing when its runner goes.
    runtime.RunFrameMicros(25000);
  }
  EXPECT_EQ(TweenRunner::Current(), nullptr);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(completed);
}

}  // namespace
