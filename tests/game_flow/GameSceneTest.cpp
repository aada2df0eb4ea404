/*
 * Plays real stages frame by frame and checks which layout a stage number loads, how it looks, how
 * states replace each other, when preparation begins, and what waves, the banner and a continue do
 * to the HUD. What steers a load is global: GlobalVar, the analytics defaults and the screen size
 * have to be set before Play. The tests then step the fixture's runtime and read the stage, the
 * controller, the popup or the last drawn frame. GameSceneTest uses the shipped assets;
 * BrokenLayoutTest runs on a temporary copy that it damages.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "props/Obstacle.h"
#include "game_common/GameData.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PrepareState.h"
#include "game_flow/UiController.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/services/BannerStrip.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/core/Transform.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"
#include "stage/StageColorConfig.h"
#include "platform/ui/RichText.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "stage/StageZone.h"
#include "ui_toolkit/ScreenFader.h"

namespace {

using App::GameScene::Controllers::GameSceneController;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::Obstacle;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::Libs::StageZones::StageZone;
using App::Libs::AbstractState;
using Services::Analytics::AnalyticsService;

class GameSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  // These globals outlive a test, so each test starts by clearing them. A list left in
  // LivingEnemies would make the next Play restore a continue instead of spawning everyone.
  void SetUp() override {
    GlobalVar::StageNo = 1;
    GlobalVar::NumCoins = 0;
    GlobalVar::Score = 0;
    GlobalVar::LivingEnemies.reset();
  }
  // Counts the rich texts of the whole scene, not just those below the stage, so a count of 0
  // means that none is showing anywhere.
  static int ActiveCaptions() {
    int count = 0;
    for (RichText* text : FindObjectsOfType<RichText>()) count += text->isActiveAndEnabled() ? 1 : 0;
    return count;
  }
  // The popup's message while it shows, else "".
  static std::string PopupText() {
    const auto* ui = FindObjectOfType<App::GameScene::Controllers::UiController>();
    const Transform* popup = ui ? ui->transform().Find("PopupWindow") : nullptr;
    if (!popup || !popup->gameObject().activeInHierarchy()) return "";
    return popup->Find("Window/Message")->gameObject().GetComponent<Text>()->text();
  }
  // Frames are gathered because the colour test reads the last drawn frame; the fixture drops them
  // by default.
  GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
};

TEST_F(GameSceneTest, StageNumbersPlayTheLayoutOfTheirOrderEntryAndOnlyStageOneKeepsItsCaptions) {
  // The numbers wrap every 20 layouts: 21 gives (21 - 1) % 20 = 0, the first layout, and 999 gives
  // 998 % 20 = 18, hence Stage19. The ends are special: 0 plays like 1, 9999 has a layout of its
  // own, and 99999 is expected on Stage20 although wrapping alone would give Stage19.
  struct Case {
    int stageNo;
    const char* layout;
  };
  // Confs/StageOrderA plays the layouts in their order: entry n - 1 is layout n.
  for (const Case& c : {Case{1, "Stage1"}, Case{20, "Stage20"}, Case{21, "Stage1"}, Case{999, "Stage19"},
                        Case{1000, "Stage20"}, Case{0, "Stage1"}, Case{9999, "Stage9999"}, Case{99999, "Stage20"}}) {
    ASSERT_TRUE(game.Play(c.stageNo)) << "stage " << c.stageNo;
    EXPECT_EQ(game.stage()->gameObject().name(), c.layout) << "stage " << c.stageNo;
    EXPECT_EQ(GlobalVar::StageNo, c.stageNo) << "the number itself is kept for the HUD";
    if (c.stageNo == 1) {
      EXPECT_GT(ActiveCaptions(), 0);
    } else if (c.stageNo == 21) {
      EXPECT_EQ(ActiveCaptions(), 0) << "same layout as stage 1, captions hidden";
    }
  }
  // The errors are those logged during the loads above; a single one fails the test even when the
  // right layout came up.
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

TEST_F(GameSceneTest, TheLayoutsLoadCleanAndTogetherHoldEveryKindOfEnemyAndProp) {
  // The sets drop duplicates, so their sizes count distinct kinds over all the layouts; no single
  // layout has to hold every kind.
  std::set<Enemy::EnemyKind> enemies;
  std::set<Obstacle::ObstacleKind> props;
  std::vector<int> stageNos{App::Libs::ConstValue::DebugStage};
  for (int stageNo = 1; stageNo <= App::Libs::ConstValue::NumStageData; ++stageNo) stageNos.push_back(stageNo);
  for (const int stageNo : stageNos) {  // StageOrderA's entry n - 1 is layout n
    ASSERT_TRUE(game.Play(stageNo)) << "stage " << stageNo;
    for (const Enemy* enemy : game.stage()->GetActiveEnemies()) enemies.insert(enemy->Kind());
    for (const Obstacle* prop : game.stage()->GetComponentsInChildren<Obstacle>(true)) props.insert(prop->Kind());
  }
  EXPECT_EQ(enemies.size(), 5u);
  EXPECT_EQ(props.size(), 4u);
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

TEST_F(GameSceneTest, TheRemoteVariantBPlaysStageOrderB) {
  // This has to come before Play, which loads the stage order. Stage 2 reads entry 1, which is
  // Stage2 in order A and Stage3 in order B, so the layout's name tells which order was used.
  AnalyticsService::SetDefaults({{App::Libs::FirebaseHelper::ConfigStageOrder, std::string("B")}});
  ASSERT_TRUE(game.Play(2));
  EXPECT_EQ(game.stage()->gameObject().name(), "Stage3");  // StageOrderB entry 1
}

// Stage3 is played at dusk and Stage4 at night; Stage1 has no colour configuration of its own.
TEST_F(GameSceneTest, AStagesColourConfigurationSetsLightFogSkyAndTowersAndAStageWithoutOneKeepsTheScenesLook) {
  using App::GameScene::Entities::StageColorConfig;
  // The handle is kept across the three loads below and sees its texture change, so it has to be
  // the material the stages share and not a copy.
  const auto tower = Resources::Load<Material>(App::GameScene::Entities::Stage::WatchTowerMaterialPath);
  ASSERT_NE(tower, nullptr);
  for (const auto& [stageNo, path] : {std::pair{3, "Confs/StageColorDusk"}, std::pair{4, "Confs/StageColorNight"}}) {
    SCOPED_TRACE(path);
    const auto config = Resources::Load<StageColorConfig>(path);
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(game.Play(stageNo));
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), config->FogDensity);
    EXPECT_EQ(RenderSettings::fogColor(), config->FogColor);
    EXPECT_EQ(RenderSettings::ambientLight(), config->AmbientColor);
    EXPECT_EQ(Camera::main()->backgroundColor(), config->FogColor) << "the sky meets the fog";
    // Right settings do not prove a right picture, so the values handed to the renderer are
    // checked as well.
    const FrameSetup& drawn = game.test.render().lastFrame().setup;
    EXPECT_TRUE(drawn.sky) << "the game scene draws its sky";
    EXPECT_EQ(drawn.skyTop, glm::vec3(config->SkyTop()));
    EXPECT_EQ(drawn.skyHorizon, glm::vec3(config->SkyHorizon()));
    const Light* light = FindObjectOfType<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color(), config->LightColor);
    EXPECT_FLOAT_EQ(light->intensity(), config->LightIntensity);
    // Colour and intensity reach the renderer as one product: a channel of 0.5 at intensity 1.2 is
    // drawn as 0.6.
    EXPECT_EQ(game.test.render().lastFrame().setup.lightColor, glm::vec3(config->LightColor) * config->LightIntensity)
        << "and that is what is drawn";
    ASSERT_NE(config->WatchTowerTexture, nullptr);
    EXPECT_EQ(tower->mainTexture(), config->WatchTowerTexture);
  }
  // Stage 4 was loaded last, so this is the night texture. Stage 1 must come after it to show that
  // fog, sky and light go back to the scene's own while the shared material does not.
  const std::shared_ptr<Texture> night = tower->mainTexture();
  ASSERT_TRUE(game.Play(1));
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.016f) << "the game scene's own fog";
  EXPECT_EQ(RenderSettings::skyHorizonColor(), RenderSettings::fogColor()) << "and its own sky";
  EXPECT_NE(RenderSettings::skyTopColor(), RenderSettings::skyHorizonColor());
  EXPECT_FLOAT_EQ(FindObjectOfType<Light>()->intensity(), 1.0f);
  EXPECT_EQ(tower->mainTexture(), night) << "the shared material keeps the last stage's texture";
}

// A state that records when the machine starts and steps it, and may ask for a successor in its Start.
struct RecordingState : AbstractState {
  // The log is held by reference and must outlive every step and callback of this state.
  RecordingState(App::Libs::IStateMachine* machine, std::vector<std::string>& log, std::string name)
      : AbstractState(machine), log(log), name(std::move(name)) {}
  void Start() override {
    // The time in the entry lets a test tell whether two calls fell in the same physics step.
    log.push_back(name + ".Start@" + std::to_string(Time::time()));
    // The successor is moved out, so this state asks for it once and does not keep it alive
    // afterwards.
    if (successor) SetNextState(std::move(successor));
  }
  void FixedUpdate() override { log.push_back(name + ".FixedUpdate@" + std::to_string(Time::time())); }
  void Called(int value) { log.push_back(name + ".Called(" + std::to_string(value) + ")"); }
  // The function is made by the base class's Callback and not by a plain lambda over this, so that
  // it can be called after the state is gone and then does nothing.
  std::function<void(int)> HandOut() { return Callback(&RecordingState::Called); }
  std::vector<std::string>& log;
  std::string name;
  std::shared_ptr<AbstractState> successor;
};

TEST_F(GameSceneTest, OnlyTheLastOfTwoRequestsInAStepStartsAndItsFirstStepFollowsItsStart) {
  ASSERT_TRUE(game.Play(9999));
  GameSceneController* controller = game.controller();
  std::vector<std::string> log;
  // Both requests are made before a frame runs, so the second replaces the first while it is still
  // pending. With just two entries in the log, the first was neither started nor stepped.
  controller->ChangeState(std::make_shared<RecordingState>(controller, log, "first"));
  controller->ChangeState(std::make_shared<RecordingState>(controller, log, "second"));
  game.test.RunFrames(1);  // one frame holds one physics step
  ASSERT_EQ(log.size(), 2u);
  const std::string at = log[0].substr(log[0].find('@'));
  EXPECT_EQ(log[0], "second.Start" + at);
  EXPECT_EQ(log[1], "second.FixedUpdate" + at) << "same physics step";
}

TEST_F(GameSceneTest, ASuccessorAskedForInsideStartIsStartedBeforeAnyStep) {
  ASSERT_TRUE(game.Play(9999));
  GameSceneController* controller = game.controller();
  std::vector<std::string> log;
  auto first = std::make_shared<RecordingState>(controller, log, "first");
  auto second = std::make_shared<RecordingState>(controller, log, "second");
  // The request is made from within first's Start, while the machine is still busy with the change
  // to first.
  first->successor = second;
  controller->ChangeState(first);
  game.test.RunFrames(1);
  ASSERT_EQ(log.size(), 3u);
  const std::string at = log[0].substr(log[0].find('@'));
  EXPECT_EQ(log, (std::vector<std::string>{"first.Start" + at, "second.Start" + at, "second.FixedUpdate" + at}))
      << "the first is never stepped; the second starts and steps in the same physics step";
  // The local pointer keeps second alive, so comparing addresses is enough to identify it.
  EXPECT_EQ(controller->CurrentState(), second.get());
}

TEST_F(GameSceneTest, AReplacedStateIsReleasedAndTheCallbacksItHandedOutGoQuiet) {
  ASSERT_TRUE(game.Play(9999));
  GameSceneController* controller = game.controller();
  std::vector<std::string> log;
  auto first = std::make_shared<RecordingState>(controller, log, "first");
  const std::function<void(int)> callback = first->HandOut();
  // A weak pointer watches the state without keeping it alive.
  const std::weak_ptr<AbstractState> released = first;
  // Moving the pointer away leaves the test with no share in the state. With a copy kept here, it
  // could not expire below.
  controller->ChangeState(std::move(first));
  game.test.RunFrames(1);
  callback(1);
  ASSERT_FALSE(released.expired()) << "the current state is kept";
  controller->ChangeState(std::make_shared<RecordingState>(controller, log, "second"));
  game.test.RunFrames(1);
  EXPECT_TRUE(released.expired()) << "nothing keeps a replaced state";
  // The function outlives the state it was made from. Calling it now must neither reach the freed
  // object nor add to the log, while the call made when the state was current is counted once.
  callback(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "first.Called(1)"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "first.Called(2)"), 0);
}

// A controller wired to no HUD: every call the states make of the HUD is skipped.
TEST_F(GameSceneTest, AControllerWithoutAHudSkipsItsHudCalls) {
  // No scene is loaded here; the controller sits on a bare object, so nothing has wired a HUD to
  // it.
  GameObject* host = GameObject::Create("Controller");
  auto* controller = host->AddComponent<GameSceneController>();
  bool called = false;
  controller->ShowClearUI(true, [&] { called = true; });
  controller->ShowGameOverUI([&](bool) { called = true; });
  controller->WaitScreenTouched([&] { called = true; });
  controller->ShowTouchIndicator(true);
  controller->ShowTouchIndicator(false);
  controller->OnVacuumSomething(App::GameScene::Libs::VacuumEventKind::Expander);
  controller->ShowZoneClearPopup();
  controller->ShowWaveStartPopup(2);
  controller->EnableSettingButton(false);
  controller->ShowStageNo(3, true);
  // Two frames give anything the calls put off a chance to run before the flag is read.
  game.test.RunFrames(2);
  EXPECT_FALSE(called) << "there is no screen to answer";
  EXPECT_TRUE(host->activeInHierarchy());
}

TEST_F(GameSceneTest, PreparationBeginsOneSecondAfterThePlayerIsPlacedAndOnlyOnceTheAdsAreReady) {
  // The scene is loaded directly because Play would run on until preparation is current, past the
  // moments this test has to note.
  GameSceneController::LoadScene(9999);
  // -1 stands for not seen yet, so each time is noted once, in the first frame that shows the
  // event.
  float placedAt = -1;
  float preparedAt = -1;
  float adsReadyAt = -1;
  // 400 frames of 0.025 s are 10 s, the same limit as Play's default.
  for (int frame = 0; frame < 400 && preparedAt < 0; ++frame) {
    game.test.RunFrames(1);
    if (adsReadyAt < 0 && App::Libs::MaxSdkHelper::IsReady()) adsReadyAt = Time::time();
    if (placedAt < 0 && game.player()) placedAt = Time::time();
    if (game.controller() && dynamic_cast<PrepareState*>(game.controller()->CurrentState())) preparedAt = Time::time();
  }
  ASSERT_GE(placedAt, 0);
  ASSERT_GE(preparedAt, 0);
  // Readiness and placing may be seen in the same frame and then carry equal times, so equality is
  // allowed.
  EXPECT_GE(placedAt, adsReadyAt);
  // The events are seen only at frame ends, so the tolerance is two frames of 0.025 s.
  EXPECT_NEAR(preparedAt - placedAt, 1.0f, 0.05f);
  const glm::vec3 start = game.stage()->transform().Find("Start")->position();
  EXPECT_LT(glm::distance(game.player()->transform().position(), start), 0.01f) << "standing on the start";
}

// The fade-in starts inside a physics step, whose time is 0.02 s; it still moves by a frame's
// 0.025 s over its 0.2 s span each frame.
TEST_F(GameSceneTest, ThePreparationFadeInRevealsTheStageInEightFrames) {
  ASSERT_TRUE(game.Play(9999));
  // Play returns as soon as preparation is current, with the screen still covered, so the loop
  // below sees the fade from its first frame.
  ASSERT_FALSE(Quillbox::UserInterfaces::ScreenFader::IsUnfold());
  std::vector<float> alphas;
  for (int frame = 0; frame < 20 && !Quillbox::UserInterfaces::ScreenFader::IsUnfold(); ++frame) {
    game.test.RunFrames(1);
    alphas.push_back(Quillbox::UserInterfaces::ScreenFader::instance()->alpha());
  }
  ASSERT_EQ(alphas.size(), 8u);
  // One frame takes off 0.025 / 0.2 = 0.125, leaving 0.875, and the eighth reaches 0. Moving by
  // the physics step's 0.02 s would leave 0.9 here.
  EXPECT_NEAR(alphas.front(), 0.875f, 1e-5f);
  EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
}

TEST_F(GameSceneTest, TheTouchThatEndsPreparationHidesTheHandAndStartsPlay) {
  ASSERT_TRUE(game.Play(1));
  // This returns true only once GameState is current, so it is itself the check that play has
  // started.
  ASSERT_TRUE(game.TouchToStart());
  EXPECT_TRUE(game.player()->IsAlive());
}

TEST_F(GameSceneTest, WavesAreNumberedAmongAllZonesOfTheStage) {
  ASSERT_TRUE(game.Play(3));  // Confs/StageOrderA entry 2: one ordinary zone, then two waves
  ASSERT_EQ(game.stage()->NumZones(), 3);
  EXPECT_TRUE(game.stage()->HasWave());
  ASSERT_TRUE(game.TouchToStart());
  std::vector<std::string> popups;
  auto* zone1 = game.stage()->gameObject().transform().Find("Zones/Zone1")->gameObject().GetComponent<StageZone>();
  // The enemies are removed without running a frame, so the event can be read below before the
  // game polls it.
  for (const Ref<Enemy>& enemy : zone1->Enemies()) enemy->RemoveSelf();
  EXPECT_EQ(game.stage()->EventKind(), App::GameScene::Libs::StageEventKind::ClearStageZone)
      << "an ordinary zone's clearing is shown even on a wave stage";
  game.test.RunFrames(1);
  EXPECT_EQ(game.stage()->EventKind(), App::GameScene::Libs::StageEventKind::None) << "polled in the next step";
  // The wave does not start in the step that takes the clearing event; it is given up to a second
  // to follow.
  ASSERT_TRUE(game.test.RunUntil(
      [&] { return game.stage()->EventKind() == App::GameScene::Libs::StageEventKind::StartWave; }, 1.0f));
  EXPECT_EQ(game.stage()->GetLatestActiveZoneNumber(), 2);
  game.test.RunFrames(1);
  const Transform* popup = FindObjectOfType<App::GameScene::Controllers::UiController>()->transform().Find(
      "PopupWindow/Window/Message");
  ASSERT_NE(popup, nullptr);
  const Text* message = popup->gameObject().GetComponent<Text>();
  ASSERT_NE(message, nullptr);
  // The ordinary first zone counts too: the first wave is zone 2 of 3, hence 2/3 and not 1/2.
  EXPECT_EQ(message->text(), "Wave 2/3");
}

// The preparation shows the banner: a strip at the foot of the screen that no part of the HUD
// reaches into, on a tall phone, the window's own shape and a squat tablet alike.
TEST_F(GameSceneTest, TheBannerIsDrawnAtTheFootAndTheHudKeepsClearOfIt) {
  for (const glm::ivec2 size : {glm::ivec2(432, 960), glm::ivec2(540, 960), glm::ivec2(768, 1024)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // The size is set before the load, so the stage's HUD and banner are laid out for it.
    Screen::SetSize(size.x, size.y);
    ASSERT_TRUE(game.Play(1));
    game.test.RunFrames(2);
    const auto* strip = FindObjectOfType<Services::Ads::BannerStrip>();
    ASSERT_NE(strip, nullptr) << "the preparation shows the banner";
    // Corner 2 holds the upper edge and corner 0 the lower one, with y growing upwards. The HUD's
    // lower edges are compared with this height.
    const float top = strip->transform().Find("Strip")->gameObject().GetComponent<RectTransform>()->GetWorldCorners()[2].y;
    EXPECT_GT(top, 40.0f);
    const auto* hud = FindObjectOfType<App::GameScene::Controllers::UiController>();
    int checked = 0;
    for (const RectTransform* rect : hud->GetComponentsInChildren<RectTransform>(true)) {
      // Anchors from (0, 0) to (1, 1) differ by (1, 1). Such a rect follows its parent's size and
      // may cover the strip's area without placing anything there.
      if (rect->anchorMax() - rect->anchorMin() == glm::vec2(1.0f)) continue;  // stretched over its parent
      ++checked;
      EXPECT_GE(rect->GetWorldCorners()[0].y, top - 0.01f) << rect->gameObject().name() << " reaches into the banner";
    }
    // Guards against a loop that skipped nearly everything and so passed without checking the HUD.
    EXPECT_GT(checked, 20);
  }
  // The screen size is global, and the tests' pointer positions, such as the (270, 480) of
  // TouchToStart, are meant for 540 x 960.
  Screen::SetSize(540, 960);
}

TEST_F(GameSceneTest, AContinueRemovesTheDeadEnemiesOnceAndTheZonesItEmptiesCountAsCleared) {
  ASSERT_TRUE(game.Play(1));
  // This first load has no continue; its names are the full set that the last load has to match
  // again.
  const std::vector<std::string> all = game.stage()->GetAllLivingEnemyNames();
  ASSERT_EQ(all.size(), 7u);
  // Zone 1 was cleared, and one of zone 2 died, before the player fell and continued.
  GlobalVar::LivingEnemies = std::vector<std::string>{"Z2E1", "Z2E3", "Z2E4"};
  ASSERT_TRUE(game.Play(1));
  // Only the listed names survive. None of them belongs to zone 1, so that zone counts as clear
  // and zone 2 becomes the latest active one.
  EXPECT_EQ(game.stage()->GetAllLivingEnemyNames(), (std::vector<std::string>{"Z2E1", "Z2E3", "Z2E4"}));
  auto* zone1 = game.stage()->gameObject().transform().Find("Zones/Zone1")->gameObject().GetComponent<StageZone>();
  EXPECT_TRUE(zone1->IsClear());
  EXPECT_EQ(game.stage()->GetLatestActiveZoneNumber(), 2);
  EXPECT_FALSE(GlobalVar::LivingEnemies.has_value()) << "consumed once the player is placed";
  EXPECT_EQ(PopupText(), "") << "not before the screen has faded in";
  ASSERT_TRUE(game.test.RunUntil([&] { return !PopupText().empty(); }, 3.0f));
  // Seven enemies less the three kept make the 4 in the message.
  EXPECT_EQ(PopupText(), "4 down \u2014\nkeep going");
  ASSERT_TRUE(game.TouchToStart());
  EXPECT_EQ(game.stage()->EventKind(), App::GameScene::Libs::StageEventKind::None)
      << "a non-wave stage drops the zone-cleared popup of the restore";
  // The next load of the stage without a continue spawns everyone again, and says nothing of it.
  ASSERT_TRUE(game.Play(1));
  EXPECT_EQ(game.stage()->GetAllLivingEnemyNames(), all);
  // The wait gives a popup time to appear after the fade-in, so the empty text below is not just
  // read too early.
  game.test.RunSeconds(2.0f);
  EXPECT_EQ(PopupText(), "");
}

// A copy of the assets with a stage order whose layouts do not exist or are broken.
class BrokenLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  static std::string CopyAssets() {
    // The process id in the name keeps test programs running side by side out of each other's
    // copy.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nozzle-assets-" + std::to_string(::getpid()));
    // A leftover directory of the same name has to go first, because copying onto existing files
    // is an error without an overwrite option.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(NOZZLE_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    // The unnamed stream closes at the end of the statement, so the file is written out before the
    // game reads it.
    std::ofstream(dir / "Confs/StageOrderZ.json") << R"({ "type": "StageOrder", "Order": [77, 78] })";
    // The JSON breaks off in the middle of a component, so Stage78 exists but cannot be parsed. No
    // file is written for Stage77.
    std::ofstream(dir / "Prefabs/Stages/Stage78.json") << R"({ "name": "Stage78", "components": [ { "type": "Stage", )";
    return dir.string();
  }
  void SetUp() override {
    GlobalVar::LivingEnemies.reset();
    // SetUp runs after the fixture's constructor, which sets the default configuration, so order Z
    // is set last and before the first Play.
    AnalyticsService::SetDefaults({{App::Libs::FirebaseHelper::ConfigStageOrder, std::string("Z")}});
  }
  void TearDown() override { std::filesystem::remove_all(assets); }
  // The copy must be declared before the game: members are built in this order, and the game is
  // constructed from this path.
  std::string assets = CopyAssets();
  GameSceneFixture game{assets};
};

TEST_F(BrokenLayoutTest, AMissingOrBrokenLayoutPlaysTheFirstLayoutAndSaysWhy) {
  for (const int stageNo : {1, 2}) {  // layout 77 is missing, layout 78 does not parse
    ASSERT_TRUE(game.Play(stageNo)) << "stage " << stageNo;
    EXPECT_EQ(game.stage()->gameObject().name(), "Stage1");
    // Stage 1 reads entry 0 and stage 2 entry 1 of order Z, so 76 + 1 = 77 is the missing layout
    // and 76 + 2 = 78 the broken one.
    const std::string layout = "Prefabs/Stages/Stage" + std::to_string(76 + stageNo);
    bool named = false;
    // Any logged error may carry the path; the wording around it is left open.
    for (const std::string& e : game.test.errors()) named = named || e.find(layout) != std::string::npos;
    EXPECT_TRUE(named) << "the log names " << layout;
  }
}

}  // namespace
