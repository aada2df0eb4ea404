// Each launch runs in a child process of its own: the analytics ready flag is once per process.
// Only the boot's types are registered, so the game scene the boot asks for cannot load here and
// says so in the log, naming it: that request is where the boot's work ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_flow/BootSceneController.h"
#include "game_flow/BootTypes.h"
#include "game_flow/Bootstrap.h"
#include "game_common/GameData.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/services/AttributionService.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TaskScheduler.h"
#include "platform/testing/TestRuntime.h"
#include "services/ChildProcess.h"
#include "services/FirebaseHelper.h"
#include "ui_toolkit/Initializer.h"
#include "ui_toolkit/ScreenFader.h"

namespace {

using App::GameScene::Libs::GlobalVar;
using App::Libs::FirebaseHelper;
using App::Libs::GameData;
using nlohmann::json;
using Quillbox::UserInterfaces::ScreenFader;

struct Launch {
  std::optional<int> savedStage;  // none: a first launch
  int savedCoins = 0;
  bool analyticsHeldUp = false;   // the analytics start-up cannot finish during the boot
  int analyticsLateMs = 0;        // or it finishes this long after the boot starts, in real time
  bool offTheFrameClock = false;  // the boot waits for it in real time, running no frames
};

json EventNames(const std::string& dataDir) {
  json names = json::array();
  std::ifstream in(dataDir + "/analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(json::parse(line).at("name"));
  return names;
}

bool GameSceneRequested(const TestRuntime& test) {
  for (const std::string& error : test.errors())
    if (error.starts_with("Scene 'GameScene' cannot be loaded")) return true;
  return false;
}

json StartUpReport(const LogCapture& log) {
  const auto persistent = [](const char* name) {
    for (GameObject* root : Runtime::Current().persistentScene().GetRootGameObjects())
      if (root->name() == name) return true;
    return false;
  };
  const ScreenFader* fader = ScreenFader::instance();
  const std::vector<std::string> lines = log.Messages();
  const auto run = std::find(lines.begin(), lines.end(), "Run Initializer");
  return {{"frameRate", Application::targetFrameRate()},
          {"faderSpan", fader ? fader->span() : -1.0f},
          {"folded", ScreenFader::IsFolded()},
          {"soundManager", persistent("SoundManager")},
          {"adsHelper", persistent("MaxSdkHelper")},
          {"attribution", Services::Attribution::AttributionService::IsStarted()},
          {"initializerLines", run != lines.end() && run + 1 != lines.end() && run[1] == "Initialized."}};
}

// One launch from the start-up to the game scene's request, frame by frame.
json Boot(const Launch& launch) {
  return InChildProcess([&] {
    RegisterBootTypes();
    Debug::SetSilent(true);  // the game scene's load errors are expected; the harness still records them
    TestRuntime test(NOZZLE_ASSETS_DIR);
    const LogCapture log;
    if (launch.savedStage) {
      GameData::SetStageNo(*launch.savedStage);
      GameData::SetNumCoins(launch.savedCoins);
      GameData::Save();
    }
    GlobalVar::Score = 7;  // a new game starts from 0 whatever was there
    std::promise<void> release;
    const bool heldUp = launch.analyticsHeldUp || launch.analyticsLateMs > 0;
    if (heldUp) {
      // The service's jobs run one at a time: its start-up waits behind this one.
      Services::TaskScheduler::Post([held = release.get_future().share()] { held.wait(); });
    }
    App::Scripts::Bootstrap::InitializeApplication();
    Quillbox::Initializers::Initializer::InitializeApplication();
    json report = {{"startUp", StartUpReport(log)}};
    if (!heldUp) report["readyBeforeBoot"] = FirebaseHelper::WaitUntilReady(10.0f);
    App::BootScene::BootSceneController::WaitOffTheFrameClock = launch.offTheFrameClock;
    if (!test.LoadScene("BootScene")) return json{{"childError", "the boot scene does not load"}};
    std::jthread releaser;
    if (launch.analyticsLateMs > 0) {
      releaser = std::jthread([&release, late = std::chrono::milliseconds(launch.analyticsLateMs)] {
        std::this_thread::sleep_for(late);
        release.set_value();
      });
    }
    json frames = json::array();
    for (int frame = 0; frame < 400 && !GameSceneRequested(test); ++frame) {
      test.RunFrames(1);
      frames.push_back({{"time", Time::time()}, {"alpha", ScreenFader::instance()->alpha()}});
    }
    report["frames"] = frames;
    report["requested"] = GameSceneRequested(test);
    report["foldedAtRequest"] = ScreenFader::IsFolded();
    report["readyAtRequest"] = FirebaseHelper::IsReady();
    report["run"] = {{"stage", GlobalVar::StageNo}, {"coins", GlobalVar::NumCoins}, {"score", GlobalVar::Score}};
    if (releaser.joinable()) {
      releaser.join();
    } else {
      release.set_value();
    }
    test.RunFrames(1);
    Services::TaskScheduler::WaitIdle();
    report["events"] = EventNames(test.dataDirectory());
    return report;
  });
}

struct Timeline {
  float firstUncovering = -1;  // the first frame the overlay is below opaque
  float revealed = -1;         // the first frame it is transparent
  float lastRevealed = -1;     // the last frame it is transparent before covering again
  float covered = -1;          // the frame it is opaque again
};

// The overlay is opaque, fades away once, stays transparent, then fades back.
Timeline TimelineOf(const json& frames) {
  Timeline t;
  for (const json& f : frames) {
    const float time = f["time"];
    const float alpha = f["alpha"];
    if (t.firstUncovering < 0 && alpha < 1.0f) t.firstUncovering = time;
    if (alpha <= 0.0f) {
      if (t.revealed < 0) t.revealed = time;
      t.lastRevealed = time;
    } else if (t.revealed >= 0 && alpha >= 1.0f) {
      t.covered = time;
      break;
    }
  }
  return t;
}

TEST(BootTest, TheStartUpCoversTheScreenAndStartsTheServicesAndTheSoundManager) {
  if (HandedToFreshProcess()) return;
  const json report = Boot({});
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  const json& startUp = report["startUp"];
  EXPECT_EQ(startUp["frameRate"], 40);
  EXPECT_FLOAT_EQ(startUp["faderSpan"].get<float>(), 0.2f);
  EXPECT_TRUE(startUp["folded"]);
  EXPECT_TRUE(startUp["soundManager"]);
  EXPECT_TRUE(startUp["adsHelper"]);
  EXPECT_TRUE(startUp["attribution"]);
  EXPECT_TRUE(startUp["initializerLines"]);
  EXPECT_EQ(report["frames"][0]["alpha"], 1.0f) << "covered from the first frame";
}

TEST(BootTest, AReadyServiceEndsTheWaitAtOnceAndTheSplashStaysTheMinimum) {
  if (HandedToFreshProcess()) return;
  const json report = Boot({});
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  ASSERT_TRUE(report["readyBeforeBoot"]);
  ASSERT_TRUE(report["requested"]);
  const Timeline t = TimelineOf(report["frames"]);
  EXPECT_GE(t.firstUncovering, 0.2f);
  EXPECT_NEAR(t.revealed - t.firstUncovering, 0.2f, 0.03f) << "a fade of the fader's span";
  EXPECT_GE(t.lastRevealed - t.revealed, 0.8f - 1e-4f);
  EXPECT_LT(t.lastRevealed - t.revealed, 0.8f + 0.025f);
  EXPECT_NEAR(t.covered - t.lastRevealed, 0.2f, 0.03f);
  EXPECT_EQ(report["frames"].back()["time"], t.covered) << "the game scene is asked for once covered";
  EXPECT_TRUE(report["foldedAtRequest"]);
  EXPECT_EQ(report["events"], json({"login"}));
}

TEST(BootTest, AServiceThatIsNeverReadyHoldsTheSplashForTheWholeWaitAndLogsNoBootEvent) {
  if (HandedToFreshProcess()) return;
  const json report = Boot({.savedStage = std::nullopt, .analyticsHeldUp = true});
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  ASSERT_TRUE(report["requested"]);
  EXPECT_FALSE(report["readyAtRequest"]);
  const Timeline t = TimelineOf(report["frames"]);
  EXPECT_NEAR(t.lastRevealed - t.revealed, 3.0f, 0.03f);
  EXPECT_NEAR(t.covered - t.lastRevealed, 0.2f, 0.03f);
  EXPECT_TRUE(report["foldedAtRequest"]);
  // The service became ready after the boot had given up on it; the boot event stays unsent.
  EXPECT_EQ(report["events"], json::array());
}

// A run that must repeat frame for frame (headless, recorded, replayed) boots in the same frames
// however late the service's thread gets its start-up done.
TEST(BootTest, OffTheFrameClockALateServiceCostsNoFrames) {
  if (HandedToFreshProcess()) return;
  const json prompt = Boot({.savedStage = std::nullopt, .offTheFrameClock = true});
  const json late = Boot({.savedStage = std::nullopt, .analyticsLateMs = 1000, .offTheFrameClock = true});
  ASSERT_FALSE(prompt.contains("childError")) << prompt.dump();
  ASSERT_FALSE(late.contains("childError")) << late.dump();
  ASSERT_TRUE(late["requested"]);
  EXPECT_EQ(late["frames"], prompt["frames"]);
  EXPECT_TRUE(late["readyAtRequest"]);
  EXPECT_EQ(late["events"], json({"login"}));
}

TEST(BootTest, TheGameSceneIsAskedForWithTheSavedStageAndCoins) {
  if (HandedToFreshProcess()) return;
  struct Case {
    Launch launch;
    int stage;
    int coins;
  };
  const Case cases[] = {{{}, 1, 0}, {{.savedStage = 6, .savedCoins = 250}, 6, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const json report = Boot(c.launch);
    ASSERT_FALSE(report.contains("childError")) << report.dump();
    EXPECT_TRUE(report["requested"]);
    EXPECT_EQ(report["run"], json({{"stage", c.stage}, {"coins", c.coins}, {"score", 0}}));
  }
}

}  // namespace
