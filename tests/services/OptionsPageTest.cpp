// The options page, opened from the settings screen in the game scene: each option acts at once,
// is kept with the settings, and changes what the player sees, hears or does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MasterVolume.h"
#include "foundation/SoundManager.h"
#include "game_common/PlayerOptions.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameSceneFixture.h"
#include "game_flow/GameState.h"
#include "game_flow/PrepareState.h"
#include "game_flow/UiController.h"
#include "game_flow/VirtualPad.h"
#include "platform/core/Objects.h"
#include "platform/input/SdlControls.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/OptionsController.h"
#include "services/SettingController.h"

namespace {

using App::GameScene::Controllers::UiController;
using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;
using App::Libs::PlayerOptions;
using App::Settings::OptionsController;
using App::Settings::SettingController;
using Quillbase::Sounds::MasterVolume;
using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;

// Each test starts on stage 4, with the preparation waiting for the first touch. The settings and
// options pages are then opened over that waiting state.
class OptionsPageTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists, so the types are registered by the time the
  // game member is built.
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GameSceneFixture::FreshRun(4);
    // A failed assertion in SetUp keeps the test body from running, so no test works on a stage
    // that did not load.
    ASSERT_TRUE(game.Play(4));
    // Until the preparation is the current state Prepare() gives null, so the condition checks it
    // before asking for the inner state. The wait ends after 5 seconds.
    ASSERT_TRUE(game.test.RunUntil([&] { return Prepare() && Prepare()->CurrentState() == PrepareState::State::WaitFirstTouch; }, 5.0f));
  }
  // The text scale is static and would outlive this game, so a test that enlarged it must not pass
  // it on to the next.
  void TearDown() override { Text::SetSizeScale(1.0f); }
  // Gives null while the controller is in another state, so the result also tells which state is
  // current.
  PrepareState* Prepare() const { return dynamic_cast<PrepareState*>(game.controller()->CurrentState()); }
  template <class S>
  S* Current() const {
    return dynamic_cast<S*>(game.controller()->CurrentState());
  }
  // Through the gear and the settings screen's Options button, as a player would.
  OptionsController* OpenOptions() {
    // Each tap is followed by 0.3 seconds so that the opened page takes input before the next one.
    // Null comes back if either button could not be tapped or no options page appeared.
    if (!game.Tap("SettingButton")) return nullptr;
    game.test.RunSeconds(0.3f);
    if (!game.Tap("SettingScreen/Panel/OptionsButton")) return nullptr;
    game.test.RunSeconds(0.3f);
    return FindObjectOfType<OptionsController>();
  }
  Slider* Control(const std::string& row) {
    // The options page must be open, since its controller is used without a check. A missing row
    // gives null, which Set does not test, so row names must match the page. Switches are sliders
    // too, with 0 for off and 1 for on.
    const Transform* t = FindObjectOfType<OptionsController>()->transform().Find("Panel/" + row + "/Control");
    return t ? t->gameObject().GetComponent<Slider>() : nullptr;
  }
  // A switch is flipped, or a slider moved to a value, as a drag on it would.
  void Set(const std::string& row, float value) { Control(row)->SetValue(value); }

  // Mutable so that the const helpers Prepare and Current reach the game as a non-const object.
  mutable GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
};

TEST_F(OptionsPageTest, OpensOverTheSettingsShowsTheStoredChoicesAndBackLeavesTheSettingsAsTheyWere) {
  // Stored before the page opens, because the page has to pick them up on opening. Effects and
  // hold-to-toggle are left alone and are expected at 1 and 0.
  PlayerOptions::SetSteeringSensitivity(1.5f);
  SoundManager::Instance().SetVolume(SoundKind::Bgm, 0.4f);
  ASSERT_NE(OpenOptions(), nullptr);
  EXPECT_NE(FindObjectOfType<SettingController>(), nullptr) << "the settings stay open underneath";
  EXPECT_FLOAT_EQ(Control("SensitivityRow")->value(), 1.5f);
  EXPECT_FLOAT_EQ(Control("MusicRow")->value(), 0.4f);
  EXPECT_FLOAT_EQ(Control("EffectsRow")->value(), 1.0f);
  EXPECT_EQ(Control("HoldToToggleRow")->value(), 0.0f);
  ASSERT_TRUE(game.Tap("OptionsScreen/Panel/BackButton"));
  game.test.RunSeconds(0.3f);
  EXPECT_EQ(FindObjectOfType<OptionsController>(), nullptr);
  EXPECT_NE(FindObjectOfType<SettingController>(), nullptr);
  // Neither the taps nor the closing page may count as the first touch that starts the run.
  EXPECT_NE(Prepare(), nullptr);
}

TEST_F(OptionsPageTest, ThePadReachesTheOptionsThroughTheSettingsAndBacksOutOfBoth) {
  VirtualPad pad;
  SdlControls controls(SdlControls::Events::TakenFromQueue);
  game.test.UseControls(&controls);
  game.test.RunFrames(1);  // the pad is announced and opened
  // The button is held for two frames so the press is seen before the release, and the 0.3 seconds
  // after it let a page finish opening or closing.
  const auto press = [&](SDL_GameControllerButton button) {
    pad.Button(button, true);
    game.test.RunFrames(2);
    pad.Button(button, false);
    game.test.RunSeconds(0.3f);
  };
  press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_NE(FindObjectOfType<SettingController>(), nullptr);
  // Down from the largest button to the options, whichever the focus starts on.
  for (int i = 0; i < 6 && !FindObjectOfType<OptionsController>(); ++i) {
    // Focus may be null, so it is tested before its name is read. The A press takes one of the six
    // rounds, which leaves at most five steps up to reach the button.
    if (EventSystem::current()->focus() && EventSystem::current()->focus()->gameObject().name() == "OptionsButton") {
      press(SDL_CONTROLLER_BUTTON_A);
    } else {
      press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
  }
  ASSERT_NE(FindObjectOfType<OptionsController>(), nullptr) << "A on the focused Options button";
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(FindObjectOfType<OptionsController>(), nullptr) << "B: back to the settings";
  EXPECT_NE(FindObjectOfType<SettingController>(), nullptr);
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(FindObjectOfType<SettingController>(), nullptr) << "B again closes them";
  // The game belongs to the fixture and outlives the local controls, so they are detached before
  // they go out of scope.
  game.test.UseControls(nullptr);
}

TEST_F(OptionsPageTest, HoldToToggleClearsAStageWithTapsAlone) {
  ASSERT_NE(OpenOptions(), nullptr);
  Set("HoldToToggleRow", 1.0f);
  EXPECT_TRUE(PlayerOptions::HoldToToggle());
  // The fallback is 0, so an entry that was never written fails the check.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerOptions::HoldToToggleKey, 0), 1) << "saved";
  game.Tap("OptionsScreen/Panel/BackButton");
  game.test.RunSeconds(0.3f);
  game.test.Tap({270, 850});  // outside the settings panel: closed
  game.test.RunSeconds(0.3f);
  ASSERT_TRUE(game.TouchToStart());

  int shots = 0;
  // Counting starts only after the run has begun, so the count covers just the taps below.
  game.player()->OnCreateBullet().Add([&shots](auto*) { ++shots; });
  const float startZ = game.player()->transform().position().z;
  game.test.Tap({270, 300});  // one tap: the runner runs on its own heading
  // Nothing is touched during these 1.5 seconds, so the 4 units of progress can only come from the
  // toggle still holding.
  game.test.RunSeconds(1.5f);
  EXPECT_GT(game.player()->transform().position().z, startZ + 4.0f);
  // Filled by hand so that the shot does not depend on what the runner happened to pick up on the
  // way.
  game.player()->AddBagAmount(7);
  game.test.Tap({270, 300});  // the next tap fires and stops it
  game.test.RunFrames(2);
  EXPECT_EQ(shots, 1);
  const float stoppedZ = game.player()->transform().position().z;
  // At the pace required above, over 4 units in 1.5 seconds, half a second would cover more than
  // 1.3 units. A drift below 0.1 therefore means it stands still.
  game.test.RunSeconds(0.5f);
  EXPECT_NEAR(game.player()->transform().position().z, stoppedZ, 0.1f);
  // The third tap sets it running again, and no further input is given until the goal.
  game.test.Tap({270, 300});
  ASSERT_TRUE(game.test.RunUntil([&] { return Current<ClearState>() != nullptr; }, 30.0f)) << "taps alone reach the goal";
}

TEST_F(OptionsPageTest, LargerTextDrawsEveryTextLargerAtOnceAndIsKept) {
  const Text* title = nullptr;
  for (const Text* t : FindObjectsOfType<Text>())
    if (t->text() == "$") title = t;  // the coin counter's mark, always shown
  ASSERT_NE(title, nullptr);
  game.test.RunFrames(1);
  const float before = title->preferredHeight();
  // The height is the divisor of the ratio below, so it must not be zero.
  ASSERT_GT(before, 0.0f);
  ASSERT_NE(OpenOptions(), nullptr);
  Set("LargerTextRow", 1.0f);
  game.test.RunFrames(1);
  EXPECT_NEAR(title->preferredHeight() / before, PlayerOptions::LargerTextScale, 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerOptions::LargerTextKey, 0), 1);
  Set("LargerTextRow", 0.0f);
  game.test.RunFrames(1);
  // The first height must come back exactly, so switching off has to restore the plain scale and
  // leave no remainder of the larger one.
  EXPECT_FLOAT_EQ(title->preferredHeight(), before);
}

TEST_F(OptionsPageTest, ReducedMotionShowsTheExpansionMessageWithoutItsPop) {
  auto* hud = FindObjectOfType<UiController>();
  const Transform* message = hud->transform().Find("ExpansionMessage");
  // The pass with motion goes first. Each pass ends with the message back at scale 0, so the
  // second does not start from a message still on show.
  for (const bool reduced : {false, true}) {
    PlayerOptions::SetReducedMotion(reduced);
    hud->ShowExpansionMessage();
    // Two frames are early enough to catch the growth under way: still below 0.9 with motion,
    // already 1 without.
    game.test.RunFrames(2);
    if (reduced) {
      EXPECT_FLOAT_EQ(message->localScale().x, 1.0f) << "shown whole at once";
    } else {
      EXPECT_LT(message->localScale().x, 0.9f) << "grows in";
    }
    game.test.RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(message->localScale().x, 0.0f) << "gone after its time";
  }
}

TEST_F(OptionsPageTest, TheVolumeSlidersSetThePlayingMusicAndTheEffectsAtOnceAndAreKept) {
  SoundManager& sound = SoundManager::Instance();
  ASSERT_TRUE(sound.IsPlaying(SoundKind::Bgm, "")) << "the stage's music plays from the preparation on";
  ASSERT_NE(OpenOptions(), nullptr);
  Set("MusicRow", 0.3f);
  // No new sound is started before this check, so the slider has to reach the channel that is
  // already playing.
  EXPECT_FLOAT_EQ(sound.GetChannels()[0]->Volume(), 0.3f) << "the music playing now";
  Set("EffectsRow", 0.6f);
  // Load reads the stored settings afresh and does not ask the running sound manager, so this
  // shows that the value was saved.
  EXPECT_FLOAT_EQ(MasterVolume::Load().Stored(SoundKind::Bgm), 0.3f) << "kept";
  EXPECT_FLOAT_EQ(MasterVolume::Load().Stored(SoundKind::Se), 0.6f);
  // Started after the slider moved, so its channel has to take the new effects volume from the
  // beginning.
  sound.Play(SoundKind::Se, "DM-CGS-01", 0);
  EXPECT_FLOAT_EQ(sound.GetChannels()[2]->Volume(), 0.6f) << "effects play at the new volume";
}

}  // namespace
