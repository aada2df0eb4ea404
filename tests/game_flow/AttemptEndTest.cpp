#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "StepWatch.h"
#include "enemies/Enemy.h"
#include "game_flow/ClearState.h"
#include "game_common/GameData.h"
#include "game_flow/GameOverState.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PrepareState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/services/AdsMediation.h"
#include "player/AspirationArea.h"
#include "platform/services/TaskScheduler.h"
#include "props/Goal.h"
#include "services/ChildProcess.h"
#include "services/FirebaseHelper.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Entities::AspirationArea;
using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::GlobalVar;
using Services::Ads::AdFormat;
using Services::Ads::AdsMediation;

// The end of an attempt on the real game scene: the runner is put just before the goal or below
// the course, and the screens, ads and reloads that follow are walked as a player would.
class AttemptEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 30;
    GlobalVar::LivingEnemies = std::vector<std::string>{};  // nothing in the way
    Services::Ads::AdsSettings ads = AdsMediation::Settings();
    ads.fillRate = 1.0f;  // every ad loads
    ads.interstitialFromLevel = 0;  // no frequency cap: every clear and quit shows its ad
    ads.interstitialIntervalSeconds = 0.0f;
    AdsMediation::SetSettings(ads);
  }

  template <class S>
  S* Current() const {
    const auto* controller = game.controller();
    return controller ? dynamic_cast<S*>(controller->CurrentState()) : nullptr;
  }
  float RunnerZ() const { return game.player()->transform().position().z; }
  // A running runner has its intake on; a stopped one has it off.
  bool IntakeOn() const {
    for (const AspirationArea* area : game.player()->GetComponentsInChildren<AspirationArea>()) {
      if (area->IsEnabled()) return true;
    }
    return false;
  }

  // Finger down, then up the screen at the full radius: run forward.
  void HoldForward() {
    game.test.PointerDown({270, 300});
    game.test.RunFrames(2);
    game.test.PointerMove({270, 420});
  }
  // Only a runner standing still: a running one moves on from where its body was.
  void PutRunner(const glm::vec3& at) {
    game.player()->transform().SetPosition(at);
    game.test.RunFrames(1);
  }
  void PutRunnerBeforeTheGoal() {
    const glm::vec3 goal = FindObjectOfType<App::GameScene::Entities::Goal>()->transform().position();
    PutRunner(goal - glm::vec3(0.0f, 0.0f, 6.0f));
  }
  void PutRunnerBelowTheCourse() { PutRunner({0.0f, -20.0f, RunnerZ()}); }

  bool RunUntilGameOverScreen() {
    return game.test.RunUntil([&] {
      const auto* over = Current<GameOverState>();
      return over && over->CurrentState() == GameOverState::State::WaitInput;
    }, 3.0f);
  }
  bool RunUntilClearScreen() {
    return game.test.RunUntil([&] {
      const auto* clear = Current<ClearState>();
      return clear && clear->CurrentState() == ClearState::State::WaitTouch;
    }, 3.0f);
  }
  bool RunUntilNextPreparation() {
    return game.test.RunUntil([&] { return Current<PrepareState>() != nullptr; }, 15.0f);
  }
  // The kind of full-screen ad the stand-in shows next, once it is up.
  std::string RunUntilAdShown() {
    if (!game.test.RunUntil([] { return AdsMediation::Shown().has_value(); }, 5.0f)) return "none";
    return NameOf(AdsMediation::Shown()->format);
  }
  static std::string NameOf(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }
  StepWatch& Watch() { return *GameObject::Create("StepWatch")->AddComponent<StepWatch>(); }
  // Hidden ones too: a zone's figures wait inactive until it wakes.
  void Kill(const std::string& name) const {
    for (Enemy* enemy : game.stage()->GetActiveEnemies()) {
      if (enemy->gameObject().name() == name) return enemy->Die();
    }
    ADD_FAILURE() << "no enemy " << name;
  }

  mutable GameSceneFixture game;
};

// 0.6 s of 20 ms steps: counted down in float, the wait reaches 0 in the state's 31st step. The
// finger held up the screen keeps the runner going until that step, which stops it whatever the
// finger does and brings up the clear screen.
TEST_F(AttemptEndTest, TheRunnerRunsOnIntoTheGoalForThirtyOneStepsAndStopsAsTheClearScreenComes) {
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  PutRunnerBeforeTheGoal();
  StepWatch& watch = Watch();
  int entered = -1;
  int shown = -1;
  std::vector<float> z;        // the runner's place after each step of the clear state
  std::vector<bool> intakeOn;  // and its intake
  watch.onStep = [&](int step) {
    const ClearState* clear = Current<ClearState>();
    if (!clear) return;
    if (entered < 0) entered = step;
    if (shown < 0 && clear->CurrentState() == ClearState::State::WaitTouch) shown = step;
    z.push_back(RunnerZ());
    intakeOn.push_back(IntakeOn());
  };
  HoldForward();
  ASSERT_TRUE(RunUntilClearScreen());
  game.test.RunSeconds(0.5f);
  ASSERT_GE(entered, 0);
  EXPECT_EQ(shown - entered + 1, 31);
  ASSERT_GT(z.size(), 33u);
  EXPECT_GT(z[29] - z[28], 0.05f) << "still running in the 30th step";
  EXPECT_TRUE(intakeOn[29]);
  EXPECT_FALSE(intakeOn[30]) << "stopped in the 31st";
  EXPECT_FALSE(intakeOn.back());
  EXPECT_NEAR(z.back(), z[31], 0.05f) << "standing from then on, the finger still down";
}

// 1 s of 20 ms steps: the game-over screen comes in the state's 51st step, the player unsteered.
TEST_F(AttemptEndTest, TheGameOverScreenComesInTheFiftyFirstStepAfterTheFall) {
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  StepWatch& watch = Watch();
  int entered = -1;
  int shown = -1;
  watch.onStep = [&](int step) {
    const GameOverState* over = Current<GameOverState>();
    if (!over) return;
    if (entered < 0) entered = step;
    if (shown < 0 && over->CurrentState() == GameOverState::State::WaitInput) shown = step;
  };
  PutRunnerBelowTheCourse();
  ASSERT_TRUE(RunUntilGameOverScreen());
  ASSERT_GE(entered, 0);
  EXPECT_EQ(shown - entered + 1, 51);
}

// Continue shows the rewarded ad, quit the interstitial (no frequency cap); both reload the same
// stage with the coins of the attempt's start. After a continue the enemies dead when the ad
// closes stay dead, one killed while it was up too; after a quit everyone is back.
TEST_F(AttemptEndTest, EachGameOverChoiceShowsItsAdAndReloadsTheStageWithTheCoinsOfItsStart) {
  struct Case {
    const char* button;
    AdFormat ad;
    bool keepsTheDeadDead;
  };
  for (const Case c : {Case{"GameOverScreen/ContinueButton", AdFormat::Rewarded, true},
                       Case{"GameOverScreen/QuitButton", AdFormat::Interstitial, false}}) {
    SCOPED_TRACE(c.button);
    GlobalVar::LivingEnemies.reset();
    GlobalVar::NumCoins = 30;
    ASSERT_TRUE(game.Play(1));
    const std::vector<std::string> all = game.stage()->GetAllLivingEnemyNames();
    ASSERT_EQ(all.size(), 7u);
    ASSERT_TRUE(game.TouchToStart());
    Kill("Z1E1");
    GlobalVar::NumCoins = 45;  // picked up in this attempt
    PutRunnerBelowTheCourse();
    ASSERT_TRUE(RunUntilGameOverScreen());
    const char* unit = c.ad == AdFormat::Rewarded ? "fedcba9876543210" : "0123456789abcdef";  // the fixture's ids
    ASSERT_TRUE(game.test.RunUntil([&] { return AdsMediation::IsReady(c.ad, unit); }, 5.0f));
    ASSERT_TRUE(game.Tap(c.button));
    EXPECT_EQ(RunUntilAdShown(), NameOf(c.ad));
    Kill("Z2E1");  // while the ad is up
    ASSERT_TRUE(RunUntilNextPreparation());
    EXPECT_FALSE(AdsMediation::Shown().has_value());
    EXPECT_EQ(GlobalVar::StageNo, 1);
    EXPECT_EQ(GlobalVar::NumCoins, 30);
    EXPECT_FALSE(GlobalVar::LivingEnemies.has_value()) << "consumed once the runner is placed";
    std::vector<std::string> expected = all;
    if (c.keepsTheDeadDead) std::erase_if(expected, [](const std::string& n) { return n == "Z1E1" || n == "Z2E1"; });
    EXPECT_EQ(game.stage()->GetAllLivingEnemyNames(), expected);
    EXPECT_EQ(App::Libs::GameData::NumCoins(), 0) << "nothing is saved after a game over";
  }
}

// The last stage number wraps: stage 1000's clear saves and loads stage 1.
TEST_F(AttemptEndTest, ClearingStageOneThousandSavesAndLoadsStageOne) {
  GlobalVar::StageNo = 1000;
  ASSERT_TRUE(game.Play(1000, 20.0f));
  ASSERT_TRUE(game.TouchToStart());
  PutRunnerBeforeTheGoal();
  HoldForward();
  ASSERT_TRUE(RunUntilClearScreen());
  game.test.PointerUp();
  game.test.RunFrames(1);
  GlobalVar::NumCoins = 77;
  ASSERT_TRUE(game.Tap("ClearScreen/NextButton"));
  EXPECT_EQ(RunUntilAdShown(), "interstitial");
  ASSERT_TRUE(RunUntilNextPreparation());
  EXPECT_EQ(GlobalVar::StageNo, 1);
  EXPECT_EQ(App::Libs::GameData::StageNo(), 1);
  EXPECT_EQ(App::Libs::GameData::NumCoins(), 77);
  EXPECT_EQ(game.stage()->gameObject().name(), "Stage1");
}

// A fall, a continue, then a clear and the next stage: each state logs its event as it starts
// or as its choice is made. The analytics start-up is once per process, hence a fresh one.
TEST_F(AttemptEndTest, TheAnalyticsOfAWholeAttemptComeInTheOrderOfPlay) {
  if (HandedToFreshProcess()) return;
  App::Libs::FirebaseHelper::Initialize();
  ASSERT_TRUE(App::Libs::FirebaseHelper::WaitUntilReady(10.0f));
  GlobalVar::LivingEnemies.reset();
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  PutRunnerBelowTheCourse();
  ASSERT_TRUE(RunUntilGameOverScreen());
  ASSERT_TRUE(game.Tap("GameOverScreen/ContinueButton"));
  ASSERT_TRUE(RunUntilNextPreparation());
  ASSERT_TRUE(game.TouchToStart());
  PutRunnerBeforeTheGoal();
  HoldForward();
  ASSERT_TRUE(RunUntilClearScreen());
  game.test.PointerUp();
  game.test.RunFrames(1);
  ASSERT_TRUE(game.Tap("ClearScreen/NextButton"));
  ASSERT_TRUE(game.test.RunUntil([] { return GlobalVar::StageNo == 2; }, 10.0f));
  ASSERT_TRUE(RunUntilNextPreparation());
  Services::TaskScheduler::WaitIdle();
  std::vector<std::string> names;
  std::ifstream log(game.test.dataDirectory() + "/analytics.jsonl");
  for (std::string line; std::getline(log, line);) names.push_back(nlohmann::json::parse(line).at("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"stage_start_1", "stage_game_over_1", "stage_retry_1", "stage_start_1",
                                             "stage_clear_1", "stage_next_1", "stage_start_2"}));
}

}  // namespace
