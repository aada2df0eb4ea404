/*
 * Drives a video player through a test runtime and checks its events, clock, picture, sound and
 * drawing. The tests share one scene: an audio source and a player on the same object, with the
 * player's events appended to a list. Where a test depends on decoding, it first runs frames until
 * the player has reached the wanted state, because the number of frames this takes isn't fixed.
 * After that it advances game time by known amounts and compares.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixdown.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/testing/TestRuntime.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/WorkerWait.h"

namespace {

// The sample clip (8 s, 40 fps, with sound) on a player whose events are recorded in order.
class VideoPlayerTest : public ::testing::Test {
 protected:
  // Play on awake is off so that the source sounds only when the player starts it. The listeners
  // are added before any frame runs, so the list holds the events from the first frame on.
  void SetUp() override {
    GameObject* movie = GameObject::Create("Movie");
    source = movie->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    player = movie->AddComponent<VideoPlayer>();
    player->SetTargetAudioSource(0, source);
    player->SetUrl("Videos/ToolkitSample.mp4");
    player->errorReceived().Add([this](std::string message) { events.push_back("error: " + message); });
    player->prepareCompleted().Add([this] { events.push_back("prepared"); });
    player->started().Add([this] { events.push_back("started"); });
    player->loopPointReached().Add([this] { events.push_back("loop point"); });
  }
  bool RunUntilReady(const std::function<bool()>& condition) { return RunUntilDecoded(test, condition); }
  // Waits for more than one shown picture, so the tests that use it begin with the clip already
  // moving.
  void PlayUntilStarted() {
    player->Play();
    ASSERT_TRUE(RunUntilReady([&] { return player->isPlaying() && player->framesShown() > 1; }));
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  AudioSource* source = nullptr;
  VideoPlayer* player = nullptr;
  std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PreparesPlaysEveryPictureOnTimeAndEndsAtTheClipsLength) {
  player->Prepare();
  ASSERT_TRUE(RunUntilReady([&] { return player->isPrepared(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"prepared"}));
  ASSERT_TRUE(player->texture());
  EXPECT_EQ(player->texture()->width(), 270);
  EXPECT_FALSE(player->isPlaying());

  player->Play();
  test.RunFrames(1);
  EXPECT_EQ(events.back(), "started");
  const float startedAt = Time::unscaledTime();
  // The texture is kept and its early pixels are copied. The last check compares this same texture
  // with the copy, so it passes only if later pictures are written into it.
  std::shared_ptr<Texture> picture = player->texture();
  const std::vector<uint8_t> early = picture->pixels();
  ASSERT_TRUE(test.RunUntil([&] { return !player->isPlaying(); }, 10.0f));
  EXPECT_NEAR(Time::unscaledTime() - startedAt, 8.0f, 0.06f);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop point"}));
  EXPECT_GT(player->framesShown(), 300) << "nearly every one of the 320 pictures was shown";
  EXPECT_NE(picture->pixels(), early);
}

TEST_F(VideoPlayerTest, LoopsOnOneClockAndReportsEachPass) {
  player->SetIsLooping(true);
  player->SetPlaybackSpeed(4.0f);
  PlayUntilStarted();
  // At speed 4 the 8 s clip takes 2 s. After 4.2 s the third pass has run for about 0.2 s, which
  // is 0.8 s of clip time, so the clock must read below 1.
  test.RunSeconds(4.2f);  // two passes of 2 s and a bit
  EXPECT_EQ(std::count(events.begin(), events.end(), "loop point"), 2);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_LT(player->time(), 1.0);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndTheSoundAndPlayResumes) {
  PlayUntilStarted();
  test.RunSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying()) << "the clip's sound plays through the audio source";
  player->Pause();
  const double at = player->time();
  const int64_t shown = player->framesShown();
  test.RunSeconds(0.5f);
  EXPECT_TRUE(player->isPaused());
  EXPECT_EQ(player->time(), at);
  EXPECT_EQ(player->framesShown(), shown);
  EXPECT_FALSE(source->isPlaying());
  player->Play();
  test.RunSeconds(0.5f);
  // Playing goes on from the held time; the half second spent paused must not count.
  EXPECT_NEAR(player->time(), at + 0.5, 0.03);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 1) << "a resume is not a new start";
}

TEST_F(VideoPlayerTest, TheClipsSoundReachesTheMix) {
  AudioMixdown* mix = test.audio().Mixdown();
  ASSERT_NE(mix, nullptr);
  PlayUntilStarted();
  test.RunSeconds(3.0f);
  EXPECT_GT(mix->peak, 0.1f);
}

TEST_F(VideoPlayerTest, OtherSpeedsPlaySilently) {
  player->SetPlaybackSpeed(2.0f);
  PlayUntilStarted();
  EXPECT_FALSE(source->isPlaying());
  // The return to normal speed must start the sound within the call, as no frame runs before the
  // check.
  player->SetPlaybackSpeed(1.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFileIsReportedAndLeavesThePlayerIdle) {
  const std::string damaged = test.dataDirectory() + "/damaged.mp4";
  FILE* file = std::fopen(damaged.c_str(), "wb");
  std::fputs("this is not a video", file);
  std::fclose(file);
  for (const std::string& url : {damaged, std::string("Videos/NoSuchClip.mp4")}) {
    SCOPED_TRACE(url);
    // Emptied for each file, so that the count of one below covers this file's error alone.
    events.clear();
    player->SetUrl(url);
    player->Play();
    ASSERT_TRUE(RunUntilReady([&] { return !events.empty(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("error: ", 0), 0u);
    // Looks only for the file name after the last slash, so the message may give the folder in
    // another form.
    EXPECT_NE(events[0].find(url.substr(url.rfind('/') + 1)), std::string::npos) << events[0];
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
  }
}

TEST_F(VideoPlayerTest, DrawsOnTheNearPlaneUnderTheUiWithTheVerticalFit) {
  PlayUntilStarted();
  test.RunFrames(1);
  const RenderFrame& frame = test.render().lastFrame();
  ASSERT_FALSE(frame.overlays.empty());
  const DrawList2D* video = nullptr;
  // The video's list is recognised by its first command, which uses the player's texture.
  for (const DrawList2D* list : frame.overlays) {
    if (!list->commands.empty() && list->commands[0].texture == player->texture().get()) video = list;
  }
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video, frame.overlays.front()) << "drawn before the UI";
  // 270 x 480 on a wide screen: the height fills it, the width follows the clip's shape, centred.
  Screen::SetSize(1000, 960);
  video = player->texture() ? video : nullptr;
  test.RunFrames(1);
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  for (const Vertex2D& v : video->vertices) {
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    low = std::min(low, v.position.y), high = std::max(high, v.position.y);
  }
  // The bounds were measured at 1000 x 960 and are already stored, so this change of size doesn't
  // touch the checks below.
  Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(low, 0.0f);
  EXPECT_FLOAT_EQ(high, 960.0f);
  // A height of 960 at 270:480 gives a width of 540. Centred on 1000, that leaves (1000 - 540) / 2
  // = 230 on the left and puts the right edge at 230 + 540 = 770.
  EXPECT_FLOAT_EQ(left, 230.0f);
  EXPECT_FLOAT_EQ(right, 770.0f);
  player->Stop();
  test.RunFrames(1);
  for (const DrawList2D* list : test.render().lastFrame().overlays) EXPECT_NE(list, video);
}

}  // namespace
