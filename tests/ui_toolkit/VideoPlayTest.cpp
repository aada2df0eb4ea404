/*
 * Drives a video player wrapper through its states with a sample clip and compares the callbacks
 * it raises, kept as strings in calls, with the expected order. Preload goes from STOPED through
 * LOADING to LOADED, from where PlayPrepared moves on to PLAYING; Play covers the whole way from
 * STOPED without reporting the preparation. Pause and Resume switch between PLAYING and PAUSED,
 * and Stop or the end of the clip leads back to STOPED. A call made in the wrong state either
 * reports an error or does nothing. Loading completes over later frames, so the tests wait for a
 * state or a callback before they go on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/WorkerWait.h"
#include "ui_toolkit/UiToolkitTypes.h"
#include "ui_toolkit/VideoPlay.h"

namespace {

using Quillbox::VideoPlayers::VideoPlay;
using STATE = VideoPlay::STATE;

constexpr const char* kClip = "Videos/ToolkitSample.mp4";

// A player made by Create with every callback recorded in order.
class VideoPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  void SetUp() override {
    play = VideoPlay::Create(nullptr, nullptr);
    play->OnErrorReceived = [this](const std::string& m) { calls.push_back("error " + m); };
    play->OnPrepareCompleted = [this] { calls.push_back("prepared"); };
    play->OnStarted = [this] { calls.push_back("started"); };
    play->OnEnd = [this] { calls.push_back("end"); };
  }
  bool RunUntil(const std::function<bool()>& condition) { return RunUntilDecoded(test, condition); }
  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  void PlayStarted(bool loop = false, bool tapSkip = false) {
    play->Play(kClip, loop, tapSkip);
    ASSERT_TRUE(RunUntil([&] { return Called("started"); }));
  }
  void Tap() {
    test.PointerDown({270, 480});
    // The press is held for one frame, so press and release fall in different frames.
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  VideoPlay* play = nullptr;
  std::vector<std::string> calls;
};

TEST_F(VideoPlayTest, CreateMakesTheMovieObjectWithAPlayer) {
  EXPECT_EQ(play->gameObject().name(), "Movie_");
  ASSERT_NE(play->player(), nullptr);
  EXPECT_EQ(play->player()->aspectRatio, VideoPlayer::AspectRatio::FitVertically);
  EXPECT_FALSE(play->player()->playOnAwake);
  EXPECT_TRUE(play->isStopped());
}

TEST_F(VideoPlayTest, PreloadThenPlayPreparedWithMisuseReportedAlongTheWay) {
  play->Preload(kClip);
  EXPECT_EQ(play->State(), STATE::LOADING);
  // While LOADING, Play reports "already Prepared" and PlayPrepared "not Prepared"; Pause is
  // ignored without a report.
  play->Play(kClip, false, false);
  play->PlayPrepared(false, false);
  play->Pause();
  EXPECT_EQ(play->State(), STATE::LOADING);
  ASSERT_TRUE(RunUntil([&] { return play->isLoaded(); }));
  play->Pause();
  play->Resume();
  EXPECT_EQ(play->State(), STATE::LOADED) << "pause and resume do nothing while loaded";
  play->Play(kClip, false, false);
  play->PlayPrepared(false, false);
  EXPECT_EQ(play->State(), STATE::PLAYING);
  // The state is PLAYING at once but OnStarted comes later. Without this wait "started" could land
  // behind the errors provoked below and break the expected order.
  ASSERT_TRUE(RunUntil([&] { return Called("started"); }));
  play->Resume();
  play->Play(kClip, false, false);
  play->Pause();
  EXPECT_EQ(play->State(), STATE::PAUSED);
  // A paused clip still counts as playing for Play, but no longer as prepared for PlayPrepared,
  // since LOADED was left behind.
  play->Play(kClip, false, false);
  play->PlayPrepared(false, false);
  play->Resume();
  EXPECT_EQ(play->State(), STATE::PLAYING);
  play->Stop();
  EXPECT_EQ(play->State(), STATE::STOPED);
  // Already STOPED, so this adds no second "end" to the list.
  play->Stop();
  EXPECT_EQ(calls, (std::vector<std::string>{"error already Prepared", "error not Prepared", "prepared",
                                             "error already Prepared", "started", "error already playing",
                                             "error already playing", "error not Prepared", "end"}));
}

TEST_F(VideoPlayTest, PlayingFromStoppedRunsToTheEndOfTheClip) {
  play->SetPlaybackSpeed(8.0f);  // one second for the eight of the clip
  PlayStarted();
  EXPECT_EQ(play->State(), STATE::PLAYING) << "the preparation a Play needs does not make it LOADED";
  EXPECT_FALSE(Called("prepared"));
  ASSERT_TRUE(RunUntil([&] { return play->isStopped(); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "end"}));
  ASSERT_TRUE(play->Texture());
}

TEST_F(VideoPlayTest, LoopingReportsTheFirstEndOnlyAndKeepsThePictureGoing) {
  play->SetPlaybackSpeed(8.0f);
  PlayStarted(true);
  // When looping, the state turns STOPED at the first end while the underlying player runs on, so
  // isStopped does not mean that the picture has halted; the Stop below does that.
  ASSERT_TRUE(RunUntil([&] { return play->isStopped(); }));
  const int64_t shown = play->player()->framesShown();
  test.RunSeconds(2.0f);  // two more passes
  EXPECT_TRUE(play->player()->isPlaying());
  EXPECT_GT(play->player()->framesShown(), shown);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "end"), 1);
  play->Stop();
  EXPECT_FALSE(play->player()->isPlaying());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "end"), 1) << "already STOPED: no second OnEnd";
}

TEST_F(VideoPlayTest, ATapStopsPlaybackOnlyWithTapSkip) {
  PlayStarted(false, false);
  Tap();
  EXPECT_TRUE(play->IsPlaying());
  play->Stop();
  // Needed before the second PlayStarted, which would otherwise find the "started" of the first
  // run and return without waiting.
  calls.clear();
  PlayStarted(false, true);
  Tap();
  EXPECT_TRUE(play->isStopped());
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "end"}));
}

TEST_F(VideoPlayTest, ADamagedFileIsReportedThroughOnErrorReceived) {
  const std::string damaged = test.dataDirectory() + "/broken.mp4";
  FILE* file = std::fopen(damaged.c_str(), "wb");
  // A repeatable pattern (0, 239, 222, ...) instead of video data, so each run sees the same 4096
  // bytes.
  for (int i = 0; i < 4096; ++i) std::fputc((i * 7919) & 0xff, file);
  std::fclose(file);
  play->Preload(damaged);
  ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
  ASSERT_EQ(calls.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(calls[0].rfind("error " + damaged, 0), 0u) << calls[0];
  EXPECT_TRUE(play->isStopped()) << "nothing is loading any more, so a new clip can be played";
  PlayStarted();
}

TEST_F(VideoPlayTest, AfterDisposeNoCallbackIsCalled) {
  PlayStarted();
  // Taken before Dispose, because play must not be used afterwards; the Ref turns false once the
  // object is gone.
  const Ref<GameObject> movie(&play->gameObject());
  play->Dispose();
  // Drops what was recorded up to and during Dispose, so that only later callbacks would fail the
  // test.
  calls.clear();
  test.RunSeconds(1.0f);
  EXPECT_FALSE(movie);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
