/*
 * Drives the debug options through their one shared object and checks what they change elsewhere:
 * the time scale, the player's static speeds, the frame rate, fog and lights, the stage being
 * played, and the list shown by the debug panel. The smaller tests call a setter and read the
 * global state straight back, while the fog and stage jump tests run a whole game scene and look
 * at the drawn frame or the loaded stage. Because the options object and much of what it writes
 * outlive a single test, several tests put their values back at the end, and a new test that
 * changes such a value should do the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/GameSceneFixture.h"
#include "game_common/GlobalVar.h"
#include "game_flow/StageLayouts.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/DebugPanel.h"
#include "platform/services/DebugPanelFont.h"
#include "platform/services/MediationDebugger.h"
#include "player/PlayerUnit.h"
#include "services/SROptions.h"

namespace {

using App::GameScene::Entities::PlayerUnit;
using App::GameScene::Libs::GlobalVar;

TEST(SROptionsTest, StageNumbersAreKeptWithinOneToAThousand) {
  SROptions& options = SROptions::Current();
  // Values beyond either end go to the nearest limit, so 5000 becomes 1000 and both 0 and -7
  // become 1, while 37 lies inside and stays.
  for (const auto& [written, stored] : std::vector<std::pair<int, int>>{{0, 1}, {5000, 1000}, {-7, 1}, {37, 37}}) {
    options.SetStageNo(written);
    EXPECT_EQ(options.StageNo(), stored) << written;
  }
  // The options object is shared by the whole process, so the stage number goes back to 1 for
  // later tests.
  options.SetStageNo(1);
}

TEST(SROptionsTest, TheSpeedsAndTimeScaleActOnTheGameAtOnceAndTimeNeverStops) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  SROptions& options = SROptions::Current();
  // Zero would freeze the game, so it is raised to 0.1, the same minimum the panel lists for the
  // time scale.
  options.SetTimeScale(0.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  options.SetTimeScale(2.5f);
  EXPECT_FLOAT_EQ(options.TimeScale(), 2.5f);
  // Back to normal speed before the rest, so that the scaled time does not carry over.
  options.SetTimeScale(1.0f);
  options.SetPlayerSpeed(0.4f);
  options.SetVacuumingVelocityModifier(1.75f);
  // The setters write the player class's static fields, so no player has to exist for them to act.
  EXPECT_FLOAT_EQ(PlayerUnit::VelocityModifier, 0.4f);
  EXPECT_FLOAT_EQ(PlayerUnit::VacuumingVelocityModifier, 1.75f);
  options.ResetPlayerSpeed();
  options.ResetVacuumingVelocityModifier();
  // The resets give fixed defaults, 0.13 and 1, and not the values held before the setters were
  // called.
  EXPECT_FLOAT_EQ(PlayerUnit::VelocityModifier, 0.13f);
  EXPECT_FLOAT_EQ(PlayerUnit::VacuumingVelocityModifier, 1.0f);
  // The target frame rate belongs to the application, not to this runtime, so it is remembered
  // here and restored at the end.
  const int frameRate = Application::targetFrameRate();
  options.SetFrameRate(25);
  EXPECT_EQ(Application::targetFrameRate(), 25);
  options.SetFrameRate(frameRate);
}

// A channel keeps the low 8 bits of what is written; the other channels stay and the sky
// behind the fog takes the fog's new colour.
TEST(SROptionsTest, AColourChannelTakesTheLowEightBitsAndKeepsTheOthers) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  // The setters take only a number and are handed no camera or light, so both objects have to be
  // in the scene before the first call.
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  Light* light = GameObject::Create("Sun")->AddComponent<Light>();
  SROptions& options = SROptions::Current();
  // Written as whole steps of 1/255, so the channels read back exactly as 20, 40 and 60.
  RenderSettings::SetFogColor({20 / 255.0f, 40 / 255.0f, 60 / 255.0f, 1.0f});
  struct Case {
    int written;
    int stored;
  };
  // 300 is 256 + 44, so 44 remains; -1 has all its low bits set and gives 255; 128 fits and is
  // unchanged.
  for (const Case c : {Case{300, 44}, Case{-1, 255}, Case{128, 128}}) {
    SCOPED_TRACE(c.written);
    options.SetFogGreen(c.written);
    EXPECT_EQ(options.FogGreen(), c.stored);
    // Red and blue are checked after every write to green, so a loss that built up over the three
    // rounds would show.
    EXPECT_EQ(options.FogRed(), 20);
    EXPECT_EQ(options.FogBlue(), 60);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor().a, 1.0f);
    EXPECT_EQ(camera->backgroundColor(), RenderSettings::fogColor());
    options.SetAmbientBlue(c.written);
    EXPECT_EQ(options.AmbientBlue(), c.stored);
    options.SetLightRed(c.written);
    EXPECT_EQ(options.LightRed(), c.stored);
    // Index 0 is red. Reading the light itself shows that the option changed the light and not
    // just a number of its own.
    EXPECT_EQ(SROptions::Channel(light->color(), 0), c.stored);
  }
  // Density and intensity are plain fractions and do not go through the eight-bit rounding of the
  // colours.
  options.SetFogDensity(0.035f);
  options.SetLightIntensity(0.6f);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.035f);
  EXPECT_FLOAT_EQ(light->intensity(), 0.6f);
}

// The panel retunes the fog of a stage in play: the very next drawn frame fogs with it, and the
// stage's sky stays, its horizon band blended into the new fog by the sky pass.
TEST(SROptionsTest, AFogChangeFromThePanelReachesTheNextDrawnFrameOfAPlayedStage) {
  // Needed before the scene is built, as this test has no fixture class to register the types for
  // it.
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
  ASSERT_TRUE(game.Play(4));
  // Taken as a copy, because the frame drawn below becomes the last frame and the old values are
  // still needed for comparison.
  const FrameSetup before = game.test.render().lastFrame().setup;
  ASSERT_TRUE(before.fog);
  ASSERT_TRUE(before.sky);
  SROptions& options = SROptions::Current();
  options.SetFogRed(200);
  options.SetFogDensity(0.05f);
  // Exactly one frame, so a change that arrived a frame late would fail.
  game.test.RunFrames(1);
  const FrameSetup& after = game.test.render().lastFrame().setup;
  EXPECT_TRUE(after.fog);
  EXPECT_NEAR(after.fogColor.r, 200 / 255.0f, 1e-6f);
  // Changing red rewrites the whole colour from eight-bit channels, so green may move by up to one
  // step of 1/255.
  EXPECT_NEAR(after.fogColor.g, before.fogColor.g, 1.0f / 255) << "the other channels kept, to the panel's eight bits";
  EXPECT_FLOAT_EQ(after.fogDensity, 0.05f);
  EXPECT_EQ(glm::vec3(after.background), after.fogColor) << "the plain background follows too";
  EXPECT_TRUE(after.sky);
  EXPECT_EQ(after.skyHorizon, before.skyHorizon) << "the stage's sky is kept";
}

TEST(SROptionsTest, TheStageJumpsPlayTheDebugLayoutDirectlyAndThePromoNumberLikeOneAboveAThousand) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  struct Case {
    // A pointer to the member function lets one loop run all three jumps.
    void (SROptions::*jump)();
    int stageNo;
    std::string layout;
  };
  // Asked from the layout table instead of written out, so the expected name follows that table.
  const std::string promoLayout = "Stage" + std::to_string(App::GameScene::Controllers::StageLayouts::LayoutNumber(1000, nullptr));
  // Only the last case uses this number. It still has to be 3 by then, so the first two jumps must
  // not overwrite the option.
  SROptions::Current().SetStageNo(3);
  for (const Case& c : {Case{&SROptions::LoadDebugStage, 9999, "Stage9999"}, Case{&SROptions::LoadPrStage, 99999, promoLayout},
                        Case{&SROptions::ChangeStage, 3, "Stage3"}}) {
    SCOPED_TRACE(c.stageNo);
    (SROptions::Current().*c.jump)();
    EXPECT_EQ(GlobalVar::StageNo, c.stageNo);
    // The stage number changes at once but the scene loads over several frames, so the name is
    // read only when both stage and controller are there.
    ASSERT_TRUE(game.test.RunUntil([&] { return game.stage() && game.controller(); }, 10.0f));
    EXPECT_EQ(game.stage()->gameObject().name(), c.layout);
  }
  SROptions::Current().SetStageNo(1);
}

struct Listed {
  std::string category;
  std::string name;
  DebugPanelOption::Kind kind;
  // Buttons have no range, so their rows leave these out and are expected to report zeros.
  double min = 0, max = 0, increment = 0;
};

// The panel lists every option under its category, in the order of its priority.
TEST(SROptionsTest, ThePanelListsTheFourCategoriesWithTheirNamesRangesAndIncrements) {
  using K = DebugPanelOption::Kind;
  // Compared index by index, so the order of the rows matters as much as their content. An option
  // added to the panel needs its row at the matching place.
  const std::vector<Listed> expected = {
      {"Stage Select", "ステージ番号", K::Int, 1, 1000, 1},
      {"Stage Select", "変更", K::Button},
      {"Stage Select", "動画広告用ステージ", K::Button},
      {"Stage Select", "デバッグ用ステージ", K::Button},
      {"Generic Setting", "フレームレート", K::Int, 20, 60, 1},
      {"Generic Setting", "プレイヤ移動速度", K::Float, 0.05, 0.5, 0.01},
      {"Generic Setting", "時間スケール", K::Float, 0.1, 5, 0.1},
      {"Generic Setting", "移動速度を戻す", K::Button},
      {"Generic Setting", "吸引中の速度係数", K::Float, 0.05, 2, 0.05},
      {"Generic Setting", "速度係数を戻す", K::Button},
      {"Lighting", "フォグ R", K::Int, 0, 255, 1},
      {"Lighting", "フォグ G", K::Int, 0, 255, 1},
      {"Lighting", "フォグ B", K::Int, 0, 255, 1},
      {"Lighting", "フォグ密度", K::Float, 0, 1, 0.005},
      {"Lighting", "環境光 R", K::Int, 0, 255, 1},
      {"Lighting", "環境光 G", K::Int, 0, 255, 1},
      {"Lighting", "環境光 B", K::Int, 0, 255, 1},
      {"Lighting", "ライト R", K::Int, 0, 255, 1},
      {"Lighting", "ライト G", K::Int, 0, 255, 1},
      {"Lighting", "ライト B", K::Int, 0, 255, 1},
      {"Lighting", "ライト 強度", K::Float, 0, 1, 0.05},
      {"Ads", "バナー表示", K::Button},
      {"Ads", "Mediationデバッガを表示", K::Button},
      {"Ads", "バナー非表示", K::Button},
  };
  // A second startup that listed everything again would give 48 entries instead of 24 and fail the
  // size check.
  SROptions::OnStartup();
  SROptions::OnStartup();  // listed once
  std::vector<Listed> listed;
  std::string names;
  for (const DebugPanelOptions::Category& category : DebugPanel::Categories()) {
    for (const DebugPanelOption* option : category.options) {
      const auto& r = option->range();
      listed.push_back({category.name, option->displayName(), option->kind(), r.min, r.max, r.increment});
      // All names are joined into one string so that a single font query covers every character
      // used.
      names += option->displayName();
    }
  }
  // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
  // size.
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(listed[i].category, expected[i].category);
    EXPECT_EQ(listed[i].name, expected[i].name);
    EXPECT_EQ(listed[i].kind, expected[i].kind);
    // Steps such as 0.05 have no exact binary form, so the ranges are compared with a small
    // tolerance.
    EXPECT_NEAR(listed[i].min, expected[i].min, 1e-6);
    EXPECT_NEAR(listed[i].max, expected[i].max, 1e-6);
    EXPECT_NEAR(listed[i].increment, expected[i].increment, 1e-6);
  }
  const auto font = DebugPanelFont::Choose();
  // Comes after the list checks, so a machine without the font still verifies the list and leaves
  // out only the glyph check.
  if (!font || !font->japanese) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  EXPECT_TRUE(DebugPanelFont::FindCovering("VL Gothic", names)) << "the panel's font has every glyph of the names";
}

TEST(SROptionsTest, TheDebuggerOptionOpensTheMediationDebugger) {
  // Closed first, so that the open state seen below can only come from the option.
  MediationDebugger::Close();
  SROptions::Current().ShowDebugger();
  EXPECT_TRUE(MediationDebugger::IsOpen());
  MediationDebugger::Close();
}

}  // namespace
