/*
 * Exercises the HUD prefab as a player meets it: builds it in a headless runtime, calls the
 * controller's methods or taps its buttons, runs frames, then reads texts, sprites, scales and
 * activity back from the pieces by path. Many waits are part of what is checked, such as a
 * button's throttle or a fade. The coin total and the screen size are global and outlive a HUD, so
 * SetUp zeroes the coins and the test that narrows the screen restores it. Pointers to pieces
 * belong to the current HUD and must be fetched again after MakeHud replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game_common/GlobalVar.h"
#include "game_flow/HudTypes.h"
#include "game_flow/PopupWindow.h"
#include "game_flow/PowerIndicator.h"
#include "game_flow/StageInfo.h"
#include "game_flow/TutorialHandIcon.h"
#include "game_flow/UiController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList2D.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/UiToolkitTypes.h"
#include "services/ServiceTypes.h"
#include "services/SettingController.h"

namespace {

using App::GameScene::Controllers::TutorialHandIcon;
using App::GameScene::Controllers::UiController;
using App::GameScene::Libs::BulletPower;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::UI::PowerIndicator;
using Quillbox::UserInterfaces::QuillButton;

// The HUD template on the 540x960 headless screen, after its first frame.
class HudTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture is built, so the component types are registered by the
  // time SetUp instantiates the prefab that uses them.
  static void SetUpTestSuite() {
    RegisterAnimationTypes();
    RegisterUiToolkitTypes();
    RegisterHudTypes();
    RegisterServiceTypes();
  }
  // The coins are zeroed before the HUD exists, so its first frame cannot pick up a total left by
  // another test. A fatal failure here makes GoogleTest skip the test body, which is why the
  // bodies use hud without checking it.
  void SetUp() override {
    GlobalVar::NumCoins = 0;
    MakeHud();
    ASSERT_NE(hud, nullptr);
  }
  // Replaces any earlier HUD, so a test can start each of its cases from the template's own state.
  // If the prefab cannot be loaded, hud becomes null instead of keeping the destroyed one.
  void MakeHud() {
    if (hud) Destroy(&hud->gameObject());
    GameObject* root = test.Instantiate("Prefabs/UI/GameHud");
    hud = root ? root->GetComponent<UiController>() : nullptr;
    test.RunFrames(1);
  }

  // The path is relative to the HUD's root, and an unknown path gives null.
  GameObject* Piece(const std::string& path) const {
    Transform* found = hud->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  // Null means either that the piece is missing or that it lacks the component, so a test that
  // must tell these apart checks Piece first.
  template <class T>
  T* Get(const std::string& path) const {
    GameObject* piece = Piece(path);
    return piece ? piece->GetComponent<T>() : nullptr;
  }
  // Counts the parents too: a button that is active itself is not shown while its screen is
  // hidden. The path must exist, as the result of Piece is dereferenced unchecked.
  bool IsShown(const std::string& path) const { return Piece(path)->activeInHierarchy(); }
  std::string TextOf(const std::string& path) const { return Get<Text>(path)->text(); }

  // Press and release each get a frame of their own; without the frame between them, the UI would
  // never see the pointer held down.
  void TapAt(glm::vec2 screen) {
    test.PointerMove(screen);
    test.PointerDown(screen);
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
  }
  void Tap(const std::string& path) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give a tap at (200, 230). The corners are used directly as screen positions.
    const auto corners = Get<RectTransform>(path)->GetWorldCorners();
    TapAt((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  UiController* hud = nullptr;
};

TEST_F(HudTest, TheTemplateLoadsWithEveryPieceAndStartsWithTheScreensHidden) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  for (const char* path : {"EventSystem", "TouchScreen", "SettingButton", "Coins/Value", "StageInfo",
                           "TutorialArea/TutorialHand/Hand", "PopupWindow/Window/Message", "ExpansionMessage",
                           "ClearScreen/EffectPerfect", "ClearScreen/EffectGreat", "ClearScreen/NextButton",
                           "GameOverScreen/ContinueButton", "GameOverScreen/QuitButton", "PowerIndicator"}) {
    EXPECT_NE(Piece(path), nullptr) << path;
  }
  // An object at the path is not enough for these five: each needs its button component to react
  // to a tap.
  for (const char* path : {"TouchScreen", "SettingButton", "ClearScreen/NextButton", "GameOverScreen/ContinueButton",
                           "GameOverScreen/QuitButton"}) {
    EXPECT_NE(Get<QuillButton>(path), nullptr) << path;
  }
  for (const char* path : {"ClearScreen", "GameOverScreen", "ExpansionMessage", "TouchScreen",
                           "TutorialArea/TutorialHand", "PopupWindow", "PowerIndicator"}) {
    EXPECT_FALSE(IsShown(path)) << path;
  }
  EXPECT_TRUE(IsShown("StageInfo"));
  EXPECT_TRUE(IsShown("SettingButton"));
  EXPECT_FALSE(hud->IsTutorialActive());
  EXPECT_EQ(TextOf("ClearScreen/NextButton/Label"), "NEXT");
  EXPECT_EQ(TextOf("GameOverScreen/ContinueButton/Label"), "CONTINUE");
  EXPECT_EQ(TextOf("GameOverScreen/QuitButton/Label"), "QUIT");
  EXPECT_EQ(TextOf("ExpansionMessage/Label"), "WIDER INTAKE!");
}

TEST_F(HudTest, TheClearScreensNextButtonCallsTheClearStateOnce) {
  for (const bool perfect : {true, false}) {
    MakeHud();
    int calls = 0;
    hud->ShowClearScreen(perfect, [&] { ++calls; });
    test.RunFrames(1);
    EXPECT_TRUE(IsShown("ClearScreen"));
    EXPECT_EQ(IsShown("ClearScreen/EffectPerfect"), perfect);
    EXPECT_EQ(IsShown("ClearScreen/EffectGreat"), !perfect);
    Tap("ClearScreen/NextButton");
    // Waiting out the throttle matters: otherwise the button itself could swallow the second tap,
    // and the count of one would say nothing about the screen's handling of its callback.
    test.RunSeconds(1.0f);  // past the button's own throttle
    Tap("ClearScreen/NextButton");
    EXPECT_EQ(calls, 1);
  }
}

// Continue answers true and Quit answers false. One showing accepts a single answer, so the Quit
// tap after Continue adds nothing, and the screen has to be shown again with a new callback before
// Quit can answer.
TEST_F(HudTest, TheGameOverButtonsAnswerContinueOrQuitOnce) {
  std::vector<bool> answers;
  hud->ShowGameOverScreen([&](bool retry) { answers.push_back(retry); });
  test.RunFrames(1);
  Tap("GameOverScreen/ContinueButton");
  test.RunSeconds(1.0f);
  Tap("GameOverScreen/QuitButton");
  EXPECT_EQ(answers, std::vector<bool>{true});
  hud->ShowGameOverScreen([&](bool retry) { answers.push_back(retry); });
  test.RunSeconds(1.0f);
  Tap("GameOverScreen/QuitButton");
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(HudTest, AWaitedTouchAnywhereCallsBackOnceAndHidesTheTouchCatcher) {
  int touches = 0;
  hud->WaitScreenTouched([&] { ++touches; });
  test.RunFrames(1);
  EXPECT_TRUE(IsShown("TouchScreen"));
  Tap("SettingButton");
  EXPECT_EQ(touches, 0) << "the setting button lies above the touch catcher";
  test.RunSeconds(1.0f);
  TapAt({270, 40});  // outside the settings panel: closes the screen, which lies above the catcher
  EXPECT_EQ(touches, 0);
  test.RunSeconds(1.0f);
  EXPECT_EQ(FindObjectOfType<App::Settings::SettingController>(), nullptr);
  // With the settings gone nothing lies above the catcher at this point any more, so the same wait
  // that survived the two earlier taps now ends.
  TapAt({270, 400});
  EXPECT_EQ(touches, 1);
  EXPECT_FALSE(IsShown("TouchScreen"));
}

TEST_F(HudTest, TheGearOpensTheSettingsScreenOverTheWholeHud) {
  Tap("SettingButton");
  auto* screen = FindObjectOfType<App::Settings::SettingController>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->transform().parent(), &hud->transform());
  EXPECT_EQ(hud->transform().GetChild(hud->transform().childCount() - 1), &screen->transform()) << "drawn last, on top";
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

// Without the settings template the gear only logs; the rest of the HUD goes on working.
TEST(HudWithoutSettingsTest, AMissingSettingsTemplateIsNamedAndTheHudKeepsWorking) {
  RegisterAnimationTypes();
  RegisterHudTypes();
  RegisterServiceTypes();
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("nozzle-hud-assets-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left; the copy below has no overwrite
  // option and would throw on a file that already exists.
  std::filesystem::remove_all(assets);
  std::filesystem::copy(NOZZLE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets / "Prefabs/UI/SettingScreen.json");
  {
    // The inner block ends the runtime before the folder it was given is deleted.
    TestRuntime test(assets.string());
    GameObject* made = test.Instantiate("Prefabs/UI/GameHud");
    ASSERT_NE(made, nullptr);
    auto* hud = made->GetComponent<UiController>();
    test.RunFrames(1);
    hud->ShowSetting(nullptr);
    test.RunFrames(1);
    // Fatal on purpose, because the next check indexes the first error.
    ASSERT_EQ(test.errors().size(), 1u);
    EXPECT_NE(test.errors()[0].find("Prefabs/UI/SettingScreen"), std::string::npos) << test.errors()[0];
    int touches = 0;
    hud->WaitScreenTouched([&] { ++touches; });
    test.RunFrames(1);
    test.PointerDown({270, 400});
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
    EXPECT_EQ(touches, 1);
  }
  std::filesystem::remove_all(assets);
}

TEST_F(HudTest, ASwitchedOffSettingButtonIgnoresTapsUntilSwitchedOnAgain) {
  int clicks = 0;
  // This listener is added beside whatever the HUD has wired to the button, so it counts clicks
  // without depending on the settings screen.
  Get<QuillButton>("SettingButton")->OnClick().AddListener([&](QuillButton*) { ++clicks; });
  hud->EnableSettingButton(false);
  Tap("SettingButton");
  EXPECT_EQ(clicks, 0);
  hud->EnableSettingButton(true);
  test.RunSeconds(1.0f);  // past the button's own throttle
  Tap("SettingButton");
  EXPECT_EQ(clicks, 1);
}

// The bot presses the screens' buttons by the handler they are wired to, whatever their captions say.
TEST_F(HudTest, TheNextAndContinueButtonsAreFoundByTheirHandlerWhileTheirScreenShows) {
  EXPECT_EQ(hud->NextButton(), nullptr) << "the clear screen is hidden";
  EXPECT_EQ(hud->ContinueButton(), nullptr);
  Get<Text>("ClearScreen/NextButton/Label")->SetText("WEITER");
  Get<Text>("GameOverScreen/ContinueButton/Label")->SetText("NOCHMAL");
  hud->ShowClearScreen(true, [] {});
  test.RunFrames(1);
  EXPECT_EQ(hud->NextButton(), Get<QuillButton>("ClearScreen/NextButton"));
  EXPECT_EQ(hud->ContinueButton(), nullptr);
  hud->ShowGameOverScreen([](bool) {});
  test.RunFrames(1);
  EXPECT_EQ(hud->ContinueButton(), Get<QuillButton>("GameOverScreen/ContinueButton")) << "not the quit button";
}

TEST_F(HudTest, TheCoinCounterMovesByHalfTheGapAtLeastTenAndNeverOvershoots) {
  // SetCoins puts shown on the counter at once; total then goes into the global alone, and frames
  // lists what the counter must read after each following frame.
  struct Case {
    int shown;
    int total;
    std::vector<int> frames;
  };
  // From 120 to 220 the steps are 50, 25 and 12, half of each gap rounded down. At 207 the gap is
  // 13 and its half is 6, so the minimum of ten applies and gives 217; the last step is cut to the
  // 3 that remain. From 120 to 125 the minimum would already overshoot, so the counter lands on
  // 125 in one frame.
  const std::vector<Case> cases{
      {120, 220, {170, 195, 207, 217, 220}},
      {120, 125, {125}},
      {220, 100, {100}},  // a lower total at once
  };
  for (const Case& c : cases) {
    hud->SetCoins(c.shown);
    EXPECT_EQ(TextOf("Coins/Value"), std::to_string(c.shown));
    GlobalVar::NumCoins = c.total;
    std::vector<int> seen;
    for (size_t i = 0; i <= c.frames.size(); ++i) {
      test.RunFrames(1);
      seen.push_back(std::stoi(TextOf("Coins/Value")));
    }
    std::vector<int> expected = c.frames;
    expected.push_back(c.total);  // and it stays there
    EXPECT_EQ(seen, expected) << c.shown << " -> " << c.total;
  }
}

TEST_F(HudTest, ASecondExpansionMessageWhileOneIsShowingIsIgnored) {
  Transform& message = Piece("ExpansionMessage")->transform();
  hud->ShowExpansionMessage();
  EXPECT_TRUE(IsShown("ExpansionMessage"));
  EXPECT_EQ(message.localScale().x, 0.0f);
  test.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(message.localScale().x, 1.0f);
  // Called a second into the first message. A restart would drop the scale back towards 0, which
  // the next two checks would catch, and would also keep the message up past the half second after
  // which it has to be gone.
  hud->ShowExpansionMessage();
  EXPECT_FLOAT_EQ(message.localScale().x, 1.0f);
  test.RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(message.localScale().x, 1.0f) << "the first one is still holding";
  test.RunSeconds(0.3f);
  EXPECT_EQ(message.localScale(), glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(IsShown("ExpansionMessage")) << "it stays active at scale 0";
  hud->ShowExpansionMessage();
  test.RunSeconds(0.15f);
  EXPECT_GT(message.localScale().x, 0.5f) << "a new one after the end starts again";
}

TEST_F(HudTest, StageIndicatorsLightTheStagesPlaceInItsGroupOfFive) {
  struct Case {
    int stageNo;
    bool isClear;
    int lit;
  };
  // The lit place is (stageNo - 1) % 5, counted from 0: stage 7 gives 1, stage 5 gives 4, and
  // stage 6 starts a new group at 0. Clearing a stage does not move the place, as both entries for
  // stage 5 show.
  const std::vector<Case> cases{{1, false, 0}, {7, false, 1}, {5, false, 4}, {6, false, 0}, {5, true, 4}};
  const auto sprite = [](const char* name) { return Resources::Load<Sprite>(std::string("Textures/UI/") + name); };
  const auto passed = sprite("StagePassed");
  const auto current = sprite("StageCurrent");
  const auto authored = sprite("StageNext");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageNo);
    // A fresh HUD per case keeps sprites and numbers set for one stage from passing as the result
    // for the next.
    MakeHud();
    hud->ShowStageNo(c.stageNo, c.isClear);
    for (int i = 0; i < 5; ++i) {
      const std::string indicator = "StageInfo/Indicator" + std::to_string(i + 1);
      const auto* image = Get<Image>(indicator);
      // Places before the lit one are passed, and places after it keep the next-stage sprite. The
      // lit one depends on isClear: for stage 7 in play the row is passed, current, next, next,
      // next, and once cleared its own place would be passed too.
      const auto expectedSprite = i < c.lit ? passed : i > c.lit ? authored : c.isClear ? passed : current;
      EXPECT_EQ(image->sprite(), expectedSprite) << i;
      const float scale = i == c.lit ? 1.0f : 0.7f;
      EXPECT_EQ(image->transform().localScale(), glm::vec3(scale, scale, 1.0f)) << i;
      EXPECT_EQ(TextOf(indicator + "/Number"), i == c.lit ? std::to_string(c.stageNo) : "") << i;
    }
    // Four dots join the five places, and a dot counts as passed when the place to its left is:
    // stage 7 lights just the first.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Get<Image>("StageInfo/Dot" + std::to_string(i + 1))->sprite(), i < c.lit ? passed : authored) << i;
    }
  }
}

TEST_F(HudTest, APopupUnrollsHoldsAndIsGoneAfterItsTwoAndAHalfSeconds) {
  hud->ShowPopupMessage(44, "ZONE CLEAR!", 1.0f);
  const Transform& window = Piece("PopupWindow/Window")->transform();
  const auto* group = Get<CanvasGroup>("PopupWindow");
  float shownAt = -1.0f;
  float hiddenAt = -1.0f;
  // The popup's start and end are found by polling after each frame, so both times are exact to a
  // frame only. The five-second limit ends the loop if the popup never shows or never hides.
  while (hiddenAt < 0.0f && Time::time() < 5.0f) {
    test.RunFrames(1);
    if (shownAt < 0.0f && IsShown("PopupWindow")) {
      shownAt = Time::time();
      EXPECT_LT(group->alpha(), 0.1f);
      EXPECT_NEAR(window.localScale().y, 8.0f / 180.0f, 1e-4f) << "an 8-unit bar";
    }
    if (shownAt >= 0.0f && !IsShown("PopupWindow")) hiddenAt = Time::time();
    // Brackets the hold: from 1.0 to 1.6 seconds after appearing, the popup must be fully opaque
    // and at full size, so unrolling has to be over before that window and closing may start only
    // after it.
    if (shownAt >= 0.0f && Time::time() - shownAt > 1.0f && Time::time() - shownAt < 1.6f) {
      EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
      EXPECT_EQ(window.localScale(), glm::vec3(1.0f));
    }
  }
  ASSERT_GE(shownAt, 0.0f);
  EXPECT_NEAR(hiddenAt - shownAt, 2.5f, 0.03f);
  EXPECT_EQ(TextOf("PopupWindow/Window/Message"), "ZONE CLEAR!");
  EXPECT_EQ(Get<Text>("PopupWindow/Window/Message")->fontSize(), 44);
}

// The game passes a wave's banner font size 12 and a cleared zone's 28: the popup draws the first
// large enough to read on a narrow phone (capitals over 3 % of the screen's height) and fits the
// second, two lines, inside its window.
TEST_F(HudTest, APopupsSmallTextIsDrawnLargeEnoughToReadOnANarrowPhone) {
  // Set before MakeHud, so that the HUD checked here is built and laid out for the narrow screen
  // rather than resized later.
  Screen::SetSize(432, 960);
  MakeHud();
  struct Case {
    int size;
    const char* message;
  };
  for (const Case& c : {Case{12, "Wave 2/3"}, Case{28, "ZONE\nCLEANED!"}}) {
    hud->ShowPopupMessage(c.size, c.message, 1.0f);
    test.RunSeconds(1.0f);  // unrolled, holding
    const std::array<glm::vec3, 4> window = Get<RectTransform>("PopupWindow/Window")->GetWorldCorners();
    const DrawList2D& list = test.ui().drawList();
    float tallest = 0.0f;
    int glyphs = 0;
    for (const DrawCommand2D& command : list.commands) {
      // Glyphs are told from other drawing by their alpha texture. Each takes six indices, the two
      // triangles of a quad, so the loop below steps from one character to the next.
      if (!command.alphaTexture) continue;
      for (uint32_t q = command.firstIndex; q + 6 <= command.firstIndex + command.indexCount; q += 6) {
        // Starts inside out, so the first corner visited replaces both bounds.
        glm::vec2 low(1e9f), high(-1e9f);
        for (uint32_t i = q; i < q + 6; ++i) {
          low = glm::min(low, list.vertices[list.indices[i]].position);
          high = glm::max(high, list.vertices[list.indices[i]].position);
        }
        // The 40 px margin keeps a glyph that spills a little over the top or bottom in the count,
        // so that the strict checks below can fail on it. Without the margin it would be skipped
        // as foreign, and the overflow would go unnoticed.
        const bool inWindow = low.y >= window[0].y - 40.0f && high.y <= window[1].y + 40.0f;  // not the coin counter's
        if (!inWindow || high.x < window[0].x || low.x > window[2].x) continue;
        ++glyphs;
        EXPECT_GE(low.x, window[0].x) << c.message << ": inside the window";
        EXPECT_LE(high.x, window[2].x) << c.message;
        EXPECT_GE(low.y, window[0].y) << c.message;
        EXPECT_LE(high.y, window[1].y) << c.message;
        tallest = std::max(tallest, high.y - low.y);
      }
    }
    // "Wave 2/3" has seven visible characters, the smaller of the two counts, so a message that is
    // missing or cut short fails here even though the loop found nothing to complain about.
    EXPECT_GE(glyphs, 7) << c.message;
    // 3 % of 960 is 28.8 px. The tallest glyph is measured because lower-case letters are shorter
    // than capitals.
    EXPECT_GE(tallest, 0.03f * 960.0f) << c.message;
    test.RunSeconds(2.0f);  // gone
  }
  // The size is global, and the other tests expect 540x960.
  Screen::SetSize(540, 960);
}

TEST_F(HudTest, TheHandSitsSevenHundredUnitsLeftPerPositionAndPlaysItsAnimation) {
  struct Case {
    int position;
    TutorialHandIcon::Anim anim;
    float x;
    const char* state;
  };
  // Positions count from 1, so x is -700 * (position - 1): position 3 gives -1400.
  const std::vector<Case> cases{{1, TutorialHandIcon::Anim::Touch, 0.0f, "Touch"},
                                {2, TutorialHandIcon::Anim::SwipeLeft, -700.0f, "SwipeLeft"},
                                {3, TutorialHandIcon::Anim::SwipeRight, -1400.0f, "SwipeRight"}};
  auto* rect = Get<RectTransform>("TutorialArea/TutorialHand");
  const float y = rect->anchoredPosition().y;
  for (const Case& c : cases) {
    hud->ShowTutorial(c.position, c.anim);
    test.RunFrames(1);
    EXPECT_TRUE(hud->IsTutorialActive());
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(c.x, y)) << c.position;
    EXPECT_TRUE(Get<Animator>("TutorialArea/TutorialHand")->IsInState(c.state)) << c.state;
    hud->HideTutorial();
    EXPECT_FALSE(hud->IsTutorialActive());
  }
  // A value outside the known animations falls back to Idle.
  EXPECT_EQ(TutorialHandIcon::AnimationIndexFromAnim(static_cast<TutorialHandIcon::Anim>(7)),
            TutorialHandIcon::AnimIndex::Idle);
}

TEST_F(HudTest, ThePowerGaugeShowsItsLevelForAWhileThenFadesAway) {
  auto* indicator = Get<PowerIndicator>("PowerIndicator");
  const auto* group = Get<CanvasGroup>("PowerIndicator");
  // Reads each level's own switch, not its visibility, so the result does not depend on whether
  // the gauge as a whole is shown.
  const auto levelsShown = [&] {
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(Piece("PowerIndicator/Level" + std::to_string(i))->activeSelf());
    return shown;
  };
  indicator->Show(BulletPower::Medium);
  EXPECT_TRUE(IsShown("PowerIndicator"));
  EXPECT_EQ(levelsShown(), (std::vector<bool>{true, true, true, false, false}));
  test.RunFrames(4);
  EXPECT_NEAR(group->alpha(), 0.8f, 1e-4f) << "8 per second";
  test.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // More than 1.2 seconds have now passed since Show, counting the four frames, so the fade has
  // begun; a tenth of a second later the gauge must be inactive, not just transparent.
  test.RunSeconds(0.2f);
  EXPECT_LT(group->alpha(), 1.0f) << "fading after 1.2 s";
  test.RunSeconds(0.1f);
  EXPECT_FALSE(IsShown("PowerIndicator"));

  indicator->Show(BulletPower::Minimum);
  EXPECT_EQ(levelsShown(), (std::vector<bool>{true, false, false, false, false}));
  // Half a second is well within the normal 1.2, so the gauge vanishing below can only come from
  // None.
  test.RunSeconds(0.5f);
  indicator->Show(BulletPower::None);
  test.RunSeconds(0.1f);
  EXPECT_FALSE(IsShown("PowerIndicator")) << "None fades it out at once";
}

}  // namespace

namespace {

// A text is as wide as it is drawn; its box is its rectangle.
void ExpectFits(const Text& text, const std::string& what) {
  // Allows half a unit of slack. The second check is needed because an empty text has no width and
  // would fit any box.
  EXPECT_LE(text.preferredWidth(), text.rectTransform()->rect().width + 0.5f) << what;
  EXPECT_GT(text.preferredWidth(), 0.0f) << what << " is drawn";
}

TEST_F(HudTest, LargeCountsAreGroupedAndTheDebugStageNumberFitsItsCircle) {
  // The global and the counter get the same value, leaving no gap for the counter to animate over
  // in the frame that follows.
  GlobalVar::NumCoins = 1234567;
  hud->SetCoins(GlobalVar::NumCoins);
  hud->ShowStageNo(9999, false);
  test.RunFrames(1);
  EXPECT_EQ(TextOf("Coins/Value"), "1,234,567");
  ExpectFits(*Get<Text>("Coins/Value"), "the coin count");
  // 9999 is the fourth stage of its group of five.
  EXPECT_EQ(TextOf("StageInfo/Indicator4/Number"), "9999");
  ExpectFits(*Get<Text>("StageInfo/Indicator4/Number"), "the stage number");

  // Covers both sides of the first separator, 999 and 1,000, and a negative number, whose sign
  // must not count as a digit. No frame is run, since SetCoins writes the text itself.
  const std::pair<int, const char*> grouped[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {-12345, "-12,345"}};
  for (const auto& [coins, shown] : grouped) {
    GlobalVar::NumCoins = coins;
    hud->SetCoins(coins);
    EXPECT_EQ(TextOf("Coins/Value"), shown);
  }
}

}  // namespace
