// A stage played with a game pad or the keyboard alone, through SDL as the window would read them:
// the settings opened and closed, play started, the runner steered to the goal, shots fired, the
// clear screen's NEXT pressed. Enemies are taken away so nothing stands in the way.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "VirtualPad.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PrepareState.h"
#include "game_common/Vibration.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/input/SdlControls.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Text.h"
#include "services/SettingController.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Libs::GlobalVar;
using App::Libs::Vibration;
using App::Settings::SettingController;

class PadPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  // The controls must be attached before the frame runs, as that frame is what takes the pad's
  // arrival from SDL's queue.
  void SetUp() override {
    GameSceneFixture::FreshRun(4);
    game.test.UseControls(&controls);
    game.test.RunFrames(1);  // the pad is announced and opened
  }
  // The runtime and the global haptics both hold a pointer to this fixture's controls. Haptics
  // outlives the fixture, so without the reset it would keep pointing at a destroyed object in the
  // next test.
  void TearDown() override {
    game.test.UseControls(nullptr);
    Haptics::RumbleThrough(nullptr);
  }
  // Null means that no controller exists or that another state is current, so comparing with null
  // serves as the test for being in a state.
  template <class S>
  S* Current() const {
    return game.controller() ? dynamic_cast<S*>(game.controller()->CurrentState()) : nullptr;
  }
  // Holds the button for two frames and leaves it up for two, so that press and release are seen
  // in separate frames and the next press starts from a released button.
  void Press(SDL_GameControllerButton button) {
    pad.Button(button, true);
    game.test.RunFrames(2);
    pad.Button(button, false);
    game.test.RunFrames(2);
  }
  static bool SettingsOpen() { return FindObjectOfType<SettingController>() != nullptr; }
  bool Until(const std::function<bool()>& condition, float seconds = 10.0f) { return game.test.RunUntil(condition, seconds); }

  // Members are built in this order and destroyed in reverse: the controls outlive the game that
  // uses them, and the pad outlives the controls that opened it.
  VirtualPad pad;  // plugged in before the controls look for pads
  SdlControls controls{SdlControls::Events::TakenFromQueue};
  GameSceneFixture game;
};

TEST_F(PadPlayTest, ThePadAloneOpensAndClosesTheSettingsPlaysTheStageToItsClearAndPressesNext) {
  ASSERT_EQ(controls.padCount(), 1u);
  ASSERT_TRUE(game.Play(4));
  ASSERT_TRUE(Until([&] { return Current<PrepareState>()->CurrentState() == PrepareState::State::WaitFirstTouch; }));

  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Until(SettingsOpen, 1.0f)) << "Start opens the settings before the first touch";
  game.test.RunSeconds(0.3f);  // faded in
  Press(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(Until([] { return !SettingsOpen(); }, 1.0f)) << "B closes them";
  // Play would start on a touch in this state, so the B that closed the settings must not count as
  // one.
  EXPECT_NE(Current<PrepareState>(), nullptr) << "closing the settings does not start play";

  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Until([&] { return Current<GameState>() != nullptr; }, 1.0f)) << "A touches the screen";
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(SettingsOpen()) << "in play the setting button cannot be pressed";

  const float startZ = game.player()->transform().position().z;
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Stick(0.0f, 1.0f);  // full tilt up the screen: forward
  game.test.RunSeconds(1.0f);
  EXPECT_GT(game.player()->transform().position().z, startZ + 3.0f) << "held A and the stick run the runner";
  int shots = 0;
  game.player()->OnCreateBullet().Add([&shots](auto*) { ++shots; });
  // The bag is filled while A is still held, because the shot is fired on release and needs
  // something in it.
  game.player()->AddBagAmount(7);  // something to fire
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  game.test.RunFrames(2);
  EXPECT_EQ(shots, 1) << "letting go fires";
  // The stick is still tilted from before, so holding A again is enough to send the runner on to
  // the goal.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(Until([&] { return Current<ClearState>() != nullptr; }, 30.0f));
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Stick(0.0f, 0.0f);
  // The clear state does not take input at once. A press before WaitTouch could be lost, and the
  // wait for stage 5 would then run out.
  ASSERT_TRUE(Until([&] { return Current<ClearState>()->CurrentState() == ClearState::State::WaitTouch; }, 3.0f));
  game.test.RunFrames(2);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Until([] { return GlobalVar::StageNo == 5; })) << "A presses NEXT";
  ASSERT_TRUE(Until([&] { return Current<PrepareState>() != nullptr; }));
}

TEST_F(PadPlayTest, TheTriggerHoldsWithHysteresisAndACentredStickRunsNowhereAndTurnsNothing) {
  ASSERT_TRUE(game.Play(4));
  ASSERT_TRUE(Until([&] { return Current<PrepareState>()->CurrentState() == PrepareState::State::WaitFirstTouch; }));
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Until([&] { return Current<GameState>() != nullptr; }, 1.0f));
  const glm::vec3 start = game.player()->transform().position();
  const float yaw = game.player()->transform().eulerAngles().y;
  // The trigger is held together with the small tilt, so nothing but the dead zone keeps the
  // runner from moving and turning.
  pad.Stick(0.1f, 0.1f);  // inside the dead zone
  pad.Trigger(1.0f);      // the right trigger holds as A does
  game.test.RunSeconds(1.0f);
  EXPECT_NEAR(game.player()->transform().position().z, start.z, 0.1f);
  EXPECT_NEAR(game.player()->transform().eulerAngles().y, yaw, 0.5f);

  int shots = 0;
  game.player()->OnCreateBullet().Add([&shots](auto*) { ++shots; });
  game.player()->AddBagAmount(7);
  // Holding and letting go have different limits: easing from 1.0 to 0.5 still holds, while 0.3
  // lets go. The let-go point therefore lies between 0.3 and 0.5, and a trigger that trembles near
  // the point where it took hold does not fire by accident.
  pad.Trigger(0.5f);  // eased off, but not below the let-go point
  game.test.RunFrames(2);
  EXPECT_EQ(shots, 0) << "the trigger still holds";
  pad.Trigger(0.3f);
  game.test.RunFrames(2);
  EXPECT_EQ(shots, 1) << "let go: the shot";
}

TEST_F(PadPlayTest, UnpluggingThePadInPlayPausesUntilATapOrAButton) {
  ASSERT_TRUE(game.Play(4));
  ASSERT_TRUE(Until([&] { return Current<PrepareState>()->CurrentState() == PrepareState::State::WaitFirstTouch; }));
  pad.Unplug();
  game.test.RunFrames(2);
  EXPECT_FALSE(game.controller()->padPause().paused()) << "only in play";
  // Plugged in again before play starts, since the press that starts it comes from this pad.
  pad.Plug();
  game.test.RunFrames(2);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Until([&] { return Current<GameState>() != nullptr; }, 1.0f));

  // The runner is in full run when the pad goes, so a position that stays exactly equal over the
  // next second shows that time has stopped, not that the runner was idle.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Stick(0.0f, 1.0f);
  game.test.RunSeconds(0.5f);
  pad.Unplug();
  game.test.RunFrames(2);
  ASSERT_TRUE(game.controller()->padPause().paused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const float z = game.player()->transform().position().z;
  game.test.RunSeconds(1.0f);
  EXPECT_EQ(game.player()->transform().position().z, z) << "the clock stands still";
  game.test.Tap({270, 480});
  game.test.RunFrames(1);
  EXPECT_FALSE(game.controller()->padPause().paused()) << "a tap goes on";
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PadPlayTest, RumbleFollowsTheHapticPulsesOnlyWhileVibrationIsOn) {
  Haptics::RumbleThrough(&controls);
  // The setting is global, so its value is kept here and put back at the end.
  const bool was = Vibration::IsEnabled();
  for (const bool on : {true, false}) {
    Vibration::Enable(on);
    // The pad's count keeps growing, so each pass compares with its own start: two pulses with
    // vibration on, none with it off.
    const int before = pad.rumbles();
    Press(SDL_CONTROLLER_BUTTON_X);  // the pad was used last
    Vibration::Vibrate(Vibration::Kind::Shot);
    Vibration::Vibrate(Vibration::Kind::Vacuum);
    EXPECT_EQ(pad.rumbles() - before, on ? 2 : 0) << "vibration " << (on ? "on" : "off");
  }
  Vibration::Enable(was);
}

TEST_F(PadPlayTest, TheStartPromptNamesTheDeviceUsedLast) {
  ASSERT_TRUE(game.Play(4));
  ASSERT_TRUE(Until([&] { return Current<PrepareState>()->CurrentState() == PrepareState::State::WaitFirstTouch; }));
  Text* prompt = nullptr;
  // Matches the prompt by its parent's name and takes an enabled one only, because hidden texts
  // are objects too. The text itself cannot be the key, as it is what changes below.
  for (Text* t : FindObjectsOfType<Text>())
    if (t->gameObject().parent() && t->gameObject().parent()->name() == "Prompt" && t->isActiveAndEnabled()) prompt = t;
  ASSERT_NE(prompt, nullptr) << "the hint beside the hand";
  EXPECT_EQ(prompt->text(), "TAP TO START");
  // A direction button marks the pad as the device in use without touching the screen, so the
  // prompt is still up to be read.
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(prompt->text(), "PRESS [A] TO START");
  VirtualPad::Key(SDLK_LEFT, true);
  game.test.RunFrames(2);
  VirtualPad::Key(SDLK_LEFT, false);
  game.test.RunFrames(1);
  EXPECT_EQ(prompt->text(), "PRESS SPACE TO START");
}

TEST_F(PadPlayTest, TheKeyboardAlonePlaysTheStage) {
  ASSERT_TRUE(game.Play(4));
  ASSERT_TRUE(Until([&] { return Current<PrepareState>()->CurrentState() == PrepareState::State::WaitFirstTouch; }));
  // The keyboard's counterpart of Press, with the same two frames down and two up.
  const auto tap = [&](SDL_Keycode key) {
    VirtualPad::Key(key, true);
    game.test.RunFrames(2);
    VirtualPad::Key(key, false);
    game.test.RunFrames(2);
  };
  tap(SDLK_ESCAPE);
  ASSERT_TRUE(Until(SettingsOpen, 1.0f)) << "Escape opens the settings where the gear could be pressed";
  game.test.RunSeconds(0.3f);
  tap(SDLK_ESCAPE);
  ASSERT_TRUE(Until([] { return !SettingsOpen(); }, 1.0f)) << "and closes them again";
  tap(SDLK_RETURN);
  ASSERT_TRUE(Until([&] { return Current<GameState>() != nullptr; }, 1.0f)) << "Enter touches the screen";

  const float startZ = game.player()->transform().position().z;
  VirtualPad::Key(SDLK_SPACE, true);
  VirtualPad::Key(SDLK_w, true);
  game.test.RunSeconds(1.0f);
  EXPECT_GT(game.player()->transform().position().z, startZ + 3.0f) << "Space holds, W steers forward";
  // W is still held, so up and right are equally strong and the heading is atan2(1, 1), 45 degrees
  // from straight ahead.
  VirtualPad::Key(SDLK_d, true);
  game.test.RunSeconds(0.3f);
  EXPECT_NEAR(game.player()->transform().eulerAngles().y, 45.0f, 1.0f) << "W and D: up and to the right";
  VirtualPad::Key(SDLK_d, false);
  // With D released W steers straight on again, and both it and Space stay down until the goal is
  // reached.
  ASSERT_TRUE(Until([&] { return Current<ClearState>() != nullptr; }, 30.0f));
  VirtualPad::Key(SDLK_SPACE, false);
  VirtualPad::Key(SDLK_w, false);
  ASSERT_TRUE(Until([&] { return Current<ClearState>()->CurrentState() == ClearState::State::WaitTouch; }, 3.0f));
  game.test.RunFrames(2);
  tap(SDLK_RETURN);
  ASSERT_TRUE(Until([] { return GlobalVar::StageNo == 5; })) << "Enter presses NEXT";
}

}  // namespace
