/*
 * Checks the values a run depends on: what GameData keeps in the preferences, what GlobalVar takes
 * from them for a new game, and the limits on both. Tests that touch preferences, haptics or scene
 * objects first create a TestRuntime, whose data folder lasts only as long as it does. GlobalVar
 * is static and keeps its values between tests, so the tests assign what they need before checking
 * it.
 */
#include <gtest/gtest.h>

#include "game_common/Context.h"
#include "game_common/GameData.h"
#include "game_common/GlobalVar.h"
#include "game_common/Vibration.h"
#include "platform/core/Objects.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Haptics.h"
#include "platform/services/LogCapture.h"
#include "platform/testing/TestRuntime.h"

namespace {

using App::GameScene::Libs::Context;
using App::GameScene::Libs::GlobalVar;
using App::Libs::GameData;
using App::Libs::Vibration;

TEST(RunStateTest, FirstLaunchDefaultsAndProgressSurvivesARestart) {
  std::string dataDir;
  {
    // The inner block ends this runtime before the second half, which then reads the copied file
    // as a new launch would.
    TestRuntime test(NOZZLE_ASSETS_DIR);
    dataDir = test.dataDirectory();
    EXPECT_EQ(GameData::StageNo(), 1);
    EXPECT_EQ(GameData::NumCoins(), 0);
    EXPECT_TRUE(GameData::IsVibrationOn());
    EXPECT_FALSE(GameData::IsConfirmedTermsOfService());
    EXPECT_FALSE(GameData::IsConfirmedPrivacyPolicy());
    GameData::SetStageNo(6);
    GameData::SetNumCoins(42);
    GameData::Save();
    // Copy the file aside: the harness removes its folder when it ends.
    std::filesystem::copy(dataDir + "/prefs.json", dataDir + ".saved");
  }
  const std::string restarted = dataDir + "-again";
  std::filesystem::create_directories(restarted);
  std::filesystem::rename(dataDir + ".saved", restarted + "/prefs.json");
  PlayerPrefs::Open(restarted);
  // Leftovers from an earlier run, set so that the checks below can tell a field that is cleared
  // from one left alone.
  GlobalVar::LivingEnemies = std::vector<std::string>{"E1"};
  GlobalVar::Score = 9;
  GlobalVar::InitializeForNewGame();
  EXPECT_EQ(GlobalVar::StageNo, 6);
  EXPECT_EQ(GlobalVar::NumCoins, 42);
  EXPECT_EQ(GlobalVar::Score, 0);
  EXPECT_TRUE(GlobalVar::LivingEnemies.has_value());  // not touched by a new game
  GlobalVar::InitializeForStartingStage();
  EXPECT_FALSE(GlobalVar::LivingEnemies.has_value());
  // The preferences are closed before the folder they were opened on is deleted.
  PlayerPrefs::Close();
  std::filesystem::remove_all(restarted);
}

// Numbers the game never saves (an edited or damaged file) are brought into range on load with
// one warning each: no stage 0 or below, no overflow at the next clear, no negative coins.
TEST(RunStateTest, SavedNumbersOutOfRangeAreBroughtIntoRangeWithOneWarningEach) {
  struct Case {
    int savedStage, savedCoins;
    int stage, coins;
    int warnings;
  };
  // A bad stage falls back to 1, while bad coins move to the nearest bound: 9999 with 1000000
  // coins loads as stage 1 with 999999 coins and two warnings. The last case spells the lowest int
  // as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {{1000, 999999, 1000, 999999, 0}, {2147483647, 5, 1, 5, 1}, {0, 5, 1, 5, 1},
                        {-5, -3, 1, 0, 2}, {9999, 1000000, 1, 999999, 2}, {7, -2147483647 - 1, 7, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved stage " + std::to_string(c.savedStage) + ", coins " + std::to_string(c.savedCoins));
    TestRuntime test(NOZZLE_ASSETS_DIR);
    GameData::SetStageNo(c.savedStage);
    GameData::SetNumCoins(c.savedCoins);
    // Capturing starts after the values are stored, so only messages from the load are counted.
    const LogCapture log;
    GlobalVar::InitializeForNewGame();
    EXPECT_EQ(GlobalVar::StageNo, c.stage);
    EXPECT_EQ(GlobalVar::NumCoins, c.coins);
    EXPECT_EQ(static_cast<int>(log.Messages().size()), c.warnings);
    if (c.savedStage != c.stage) {
      EXPECT_NE(log.Find({"saved stage", std::to_string(c.savedStage)}), "");
    }
  }
}

TEST(RunStateTest, CoinsAndScoreStopAtTheirCaps) {
  GlobalVar::NumCoins = 999999;
  GlobalVar::AddCoin(5);
  EXPECT_EQ(GlobalVar::NumCoins, 999999);
  GlobalVar::NumCoins = 3;
  GlobalVar::AddCoin(5);
  EXPECT_EQ(GlobalVar::NumCoins, 4);  // one coin per call
  GlobalVar::Score = GlobalVar::MaxScore - 1;
  // From one below the cap, a jump of two billion has to land exactly on it.
  GlobalVar::AddScore(2000000000);
  EXPECT_EQ(GlobalVar::Score, GlobalVar::MaxScore);
}

TEST(RunStateTest, VibrationSwitchTakesEffectAtOnceAndIsWritten) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  // The counter is compared with its earlier value, so impacts counted before this test do not
  // matter.
  const uint64_t before = Haptics::HeavyImpactCount();
  Vibration::Enable(true);
  Vibration::Vibrate(Vibration::Kind::Shot);
  EXPECT_EQ(Haptics::HeavyImpactCount(), before + 1);
  Vibration::Enable(false);
  Vibration::Vibrate(Vibration::Kind::Shot);
  Vibration::Vibrate(Vibration::Kind::Vacuum);
  EXPECT_EQ(Haptics::HeavyImpactCount(), before + 1);
  // The default of -1 tells a stored 0 from a setting that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt(GameData::VibrationSetting, -1), 0);
  Vibration::Enable(true);
}

TEST(RunStateTest, ContextInstanceFollowsTheSceneReload) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  auto* first = GameObject::Create("Ctx")->AddComponent<Context>();
  EXPECT_EQ(Context::Instance(), first);
  Destroy(&first->gameObject());
  // The frame lets the destruction go through before the second context is created.
  test.RunFrames(1);
  auto* second = GameObject::Create("Ctx2")->AddComponent<Context>();
  EXPECT_EQ(Context::Instance(), second);
}

}  // namespace
