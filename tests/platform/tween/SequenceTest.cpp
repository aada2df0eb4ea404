/*
 * Plays sequences frame by frame and checks when their elements start, move and end. Logged tweens
 * write each value under the current frame number and their start and end into one shared log, so
 * a test can read both the timing of one tween and the order across several. Times turn into
 * frames at 25 ms each, with frame 1 at time 0. A sequence takes over the tweens given to it: they
 * move on its clock, and end when it is killed or its host is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TweenFixture.h"

namespace {

class SequenceTest : public TweenFixture {
 protected:
  // A tween that logs its value per frame, its start and its end.
  std::shared_ptr<Tween> Logged(const std::string& name, float from, float to, float duration,
                                Ease ease = Ease::Linear) {
    // The name is captured by value because the callbacks run long after this call has returned.
    auto tween = Tween::Float(host, from, to, duration, [this, name](float v) {
      values[name] = v;
      frames[name][Time::frameCount()] = v;
    });
    tween->SetEase(ease).OnStart([this, name] { log.push_back(name + " start"); }).OnComplete([this, name] {
      log.push_back(name + " end");
    });
    return tween;
  }
  // Holds the last value per tween; frames keeps one per frame, so a frame without an entry is one
  // in which the setter was not called. log holds starts, ends and callbacks in the order they
  // happened.
  std::map<std::string, float> values;
  std::map<std::string, std::map<int64_t, float>> frames;
  std::vector<std::string> log;
};

// Frame f's tween pass puts the sequence at (f - 1) * 25 ms.
TEST_F(SequenceTest, TimelineOfTweensAndAPauseMatchesTheEasingFormulas) {
  const auto widen = Logged("widen", 0.0f, 1.0f, 0.5f, Ease::OutQuad);
  const auto heighten = Logged("heighten", 0.25f, 1.0f, 0.2f, Ease::OutBounce);
  const auto narrow = Logged("narrow", 1.0f, 0.0f, 0.5f, Ease::InCirc);
  const auto sequence = Sequence::Create(host);
  sequence->Append(widen).Append(heighten).AppendInterval(0.3f).Append(narrow);
  sequence->OnStart([this] { log.push_back("sequence start"); }).OnComplete([this] { log.push_back("sequence end"); });
  // 0.5 + 0.2 + 0.3 + 0.5: the pause counts like a tween.
  EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);

  // Frame 70 is at 1.725 s, past the end, so the last-frame checks below also show that a finished
  // tween is not set again.
  RunToFrame(70);
  const auto& w = frames["widen"];
  const auto& h = frames["heighten"];
  const auto& n = frames["narrow"];
  EXPECT_EQ(w.at(1), 0.0f);
  // Frame 11 is at 0.25 s, half of widen's 0.5 s.
  EXPECT_FLOAT_EQ(w.at(11), 0.75f);  // t = 0.5: 1 - 0.5^2
  EXPECT_EQ(w.at(21), 1.0f);
  EXPECT_EQ(w.rbegin()->first, 21);
  // Heighten starts in the frame widen ends, with its start value.
  EXPECT_EQ(h.begin()->first, 21);
  EXPECT_EQ(h.at(21), 0.25f);
  EXPECT_FLOAT_EQ(h.at(25), 0.25f + 0.75f * 0.765625f);  // t = 0.5: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
  EXPECT_EQ(h.at(29), 1.0f);
  EXPECT_EQ(h.rbegin()->first, 29);
  // The pause: nothing moves from 0.7 s to 1.0 s.
  EXPECT_EQ(n.begin()->first, 41);
  EXPECT_EQ(n.at(41), 1.0f);
  // Frame 53 is at 1.3 s, 0.3 s into narrow's 0.5 s, and narrow runs from 1 down to 0: 1 - 0.2.
  EXPECT_FLOAT_EQ(n.at(53), 0.8f);  // t = 0.6: InCirc = 1 - sqrt(1 - 0.36) = 0.2
  EXPECT_EQ(n.at(61), 0.0f);
  EXPECT_EQ(n.rbegin()->first, 61);

  EXPECT_EQ(log, (std::vector<std::string>{"sequence start", "widen start", "widen end", "heighten start",
                                           "heighten end", "narrow start", "narrow end", "sequence end"}));
  EXPECT_TRUE(sequence->IsComplete());
  EXPECT_TRUE(narrow->IsComplete());
}

TEST_F(SequenceTest, JoinAndInsertRunAlongsideAndTheLatestEndIsTheDuration) {
  const auto a = Logged("a", 0.0f, 1.0f, 0.2f);
  const auto b = Logged("b", 0.0f, 1.0f, 0.4f);
  const auto c = Logged("c", 0.0f, 1.0f, 0.1f);
  const auto d = Logged("d", 0.0f, 1.0f, 0.1f);
  const auto sequence = Sequence::Create(host);
  // Join starts b together with a, and c follows at 0.4 s, when b ends. Insert places d at 0.05 s,
  // frames 3 to 7, without moving the end: 0.4 + 0.1 = 0.5 s.
  sequence->Append(a).Join(b).Append(c).Insert(0.05f, d);
  EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);

  RunToFrame(30);
  EXPECT_FLOAT_EQ(frames["a"].at(5), 0.5f);  // at 0.1 s both run
  EXPECT_FLOAT_EQ(frames["b"].at(5), 0.25f);
  EXPECT_EQ(frames["a"].rbegin()->first, 9);
  EXPECT_EQ(frames["b"].rbegin()->first, 17);
  EXPECT_EQ(frames["c"].begin()->first, 17);  // appended after the longer of the two
  EXPECT_EQ(frames["c"].rbegin()->first, 21);
  EXPECT_EQ(frames["d"].begin()->first, 3);
  EXPECT_EQ(frames["d"].rbegin()->first, 7);
  EXPECT_TRUE(sequence->IsComplete());
}

// A 25 ms frame is longer than several of these elements, so one update has to work through their
// starts and ends by time, not by the order they were added.
TEST_F(SequenceTest, StartsAndEndsCrossedInOneFrameHappenInTimeOrder) {
  float x = 0.0f;
  float xWhenCalled = -1.0f;
  const auto first = Tween::To(host, [&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.01f);
  first->OnComplete([this] { log.push_back("first end"); });
  const auto second = Tween::To(host, [&] { return x; }, [&](float v) { x = v; }, 9.0f, 0.03f);
  second->SetEase(Ease::Linear).OnStart([this] { log.push_back("second start"); });
  second->OnComplete([this] { log.push_back("second end"); });
  const auto sequence = Sequence::Create(host);
  sequence->Append(first)
      .AppendCallback([&] {
        // The callback takes no time itself. It must see the first tween's end value of 5, not a
        // value from an earlier frame.
        xWhenCalled = x;
        log.push_back("callback");
      })
      .Append(Logged("long", 0.0f, 1.0f, 0.012f))  // 10 to 22 ms
      .Join(Logged("short", 0.0f, 1.0f, 0.005f))   // 10 to 15 ms: placed later, ends first
      .Append(second);                              // 22 to 52 ms
  sequence->OnComplete([this] { log.push_back("sequence end"); });

  Frames(1);
  log.clear();
  Frames(1);  // from 0 to 25 ms
  EXPECT_EQ(log, (std::vector<std::string>{"first end", "callback", "long start", "short start", "short end",
                                           "long end", "second start"}));
  EXPECT_EQ(xWhenCalled, 5.0f);
  // The getter is read when the second tween starts, not when it is created; otherwise it would
  // set out from 0.
  EXPECT_FLOAT_EQ(x, 5.4f);  // the second started from 5, where the first ended: 5 + 4 * 3/30
  log.clear();
  // Frames 3 and 4 are at 50 and 75 ms, so the end at 52 ms falls in the second of them.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"second end", "sequence end"}));
  EXPECT_EQ(x, 9.0f);
}

TEST_F(SequenceTest, ADelayedSequenceStartsOnceAndDrivesWhatItHolds) {
  const auto inner = Logged("inner", 0.0f, 1.0f, 0.1f);
  const auto nested = Sequence::Create(host);
  nested->AppendInterval(0.1f).Append(inner);
  const auto outer = Sequence::Create(host);
  outer->AppendInterval(0.05f).Append(nested);
  outer->SetDelay(0.1f).OnStart([this] { log.push_back("outer start " + std::to_string(Time::frameCount())); });
  // 0.05 + 0.1 + 0.1: the delay is not part of the duration.
  EXPECT_FLOAT_EQ(outer->Duration(), 0.25f);

  RunToFrame(12);
  // The delay of 0.1 s ends in frame 5, at 4 * 25 ms.
  EXPECT_EQ(log.front(), "outer start 5");
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("outer start"); }), 1);
  // Only the sequences move it: 0.1 delay + 0.05 + 0.1 before it starts.
  EXPECT_EQ(frames["inner"].begin()->first, 11);
  RunToFrame(20);
  EXPECT_EQ(frames["inner"].rbegin()->first, 15);
  EXPECT_TRUE(outer->IsComplete());
  EXPECT_TRUE(nested->IsComplete());
}

// A refused element is reported as an error and leaves the sequence's duration as it was.
TEST_F(SequenceTest, ElementsAreTakenOnlyBeforeTheyAndTheSequenceStart) {
  const auto running = Logged("running", 0.0f, 1.0f, 0.1f);
  Frames(1);
  const auto sequence = Sequence::Create(host);
  sequence->Append(running);  // it has begun on its own: refused, and it plays on
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FLOAT_EQ(sequence->Duration(), 0.0f);

  const auto fresh = Logged("fresh", 0.0f, 1.0f, 0.1f);
  const auto other = Sequence::Create(host);
  other->Append(fresh);
  sequence->Append(fresh);  // already held by another sequence
  sequence->Append(nullptr);
  EXPECT_EQ(errors.size(), 3u);
  Frames(1);
  other->AppendInterval(1.0f);  // started
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_FLOAT_EQ(other->Duration(), 0.1f);

  // Enough for both 0.1 s tweens, which need four frames after their first: the refusals did not
  // disturb the tween running alone or the one held by other.
  Frames(6);
  EXPECT_TRUE(running->IsComplete());
  EXPECT_TRUE(fresh->IsComplete());
}

TEST_F(SequenceTest, KillingASequenceEndsWhatItHolds) {
  const auto a = Logged("a", 0.0f, 1.0f, 0.1f);
  const auto b = Logged("b", 0.0f, 2.0f, 0.1f);
  bool called = false;
  const auto stopped = Sequence::Create(host);
  stopped->Append(a).AppendCallback([&] { called = true; }).Append(b);
  const auto c = Logged("c", 0.0f, 1.0f, 0.1f);
  const auto d = Logged("d", 0.0f, 2.0f, 0.1f);
  const auto finished = Sequence::Create(host);
  finished->Append(c).Append(d);
  finished->OnComplete([this] { log.push_back("finished end"); });
  // Leaves both sequences at 25 ms, a quarter into a and c, with b and d not yet started.
  Frames(2);
  log.clear();

  stopped->Kill();
  // Kill(true) plays the rest out at once: c ends, d starts and ends at its final value, then the
  // sequence completes. The plain Kill above stops a where it is and skips the callback and b.
  finished->Kill(true);
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(a->IsComplete());
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"c end", "d start", "d end", "finished end"}));
  EXPECT_EQ(values["d"], 2.0f);
  Frames(10);
  EXPECT_FALSE(called);
  // The lookup creates an empty entry; size 0 means b's setter was never called.
  EXPECT_EQ(frames["b"].size(), 0u);
}

TEST_F(SequenceTest, TheHostsDestructionEndsItAndAnElementsOwnHostOnlyThatElement) {
  GameObject* window = GameObject::Create("Window");
  GameObject* part = GameObject::Create("Part");
  float partValue = 0.0f;
  const auto partTween = Tween::Float(&part->transform(), 0.0f, 1.0f, 0.2f, [&](float v) { partValue = v; });
  const auto rest = Logged("rest", 0.0f, 1.0f, 0.2f);
  const auto sequence = Sequence::Create(&window->transform());
  sequence->Append(partTween).Join(rest).Append(Logged("later", 0.0f, 1.0f, 0.2f));
  sequence->OnComplete([this] { log.push_back("sequence end"); });
  Frames(2);
  Destroy(part);
  Frames(1);
  // Taken one frame after Destroy, so the value compared later is the one left once the part is
  // gone.
  const float partAtDestruction = partValue;
  RunToFrame(10);
  EXPECT_FALSE(partTween->IsActive());
  EXPECT_FALSE(partTween->IsComplete());
  EXPECT_EQ(partValue, partAtDestruction);
  // At frame 10, 0.225 s, rest has finished its 0.2 s and the sequence is inside its last tween,
  // so the lost element did not hold it up.
  EXPECT_TRUE(rest->IsComplete());
  EXPECT_TRUE(sequence->IsActive());

  Destroy(window);
  // Far beyond the 0.4 s the sequence would have needed. The last tween's own host is still alive,
  // yet it never ends, because only the sequence moves it.
  RunToFrame(30);
  EXPECT_FALSE(sequence->IsActive());
  EXPECT_FALSE(sequence->IsComplete());
  EXPECT_EQ(std::count(log.begin(), log.end(), "later end"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "sequence end"), 0);
}

}  // namespace
