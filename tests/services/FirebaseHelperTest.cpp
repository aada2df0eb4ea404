// Every launch runs in a child process of its own, as the ready flag is once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Application.h"
#include "platform/prefs/TempDir.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LogCapture.h"
#include "platform/testing/TestRuntime.h"
#include "services/ChildProcess.h"
#include "services/FirebaseHelper.h"

namespace {

using App::Libs::AppConfig;
using App::Libs::FirebaseHelper;
using App::Scripts::GameScene::Libs::StageOrder;
using nlohmann::json;
using Services::Task;
using Services::Analytics::AnalyticsService;
using Services::Analytics::DependencyStatus;

// The two expected orders differ at every position, B being A with each pair of neighbours
// swapped, so a mix of them equals neither.
const json kOrderA = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const json kOrderB = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15, 18, 17, 20, 19};

// The two hooks run inside the child process. Changes they make to captured variables are lost to
// the test; only what they write to the report, or to files, comes back.
struct LaunchPlan {
  std::filesystem::path dataDir;
  std::filesystem::path server;  // empty: no server is set
  DependencyStatus status = DependencyStatus::Available;
  std::function<void(json&)> beforeInitialize = {};
  std::function<void(json&)> afterReady = {};
};

// A missing order becomes JSON null, which stays distinct from an order that is present but empty.
json OrderOf(const AppConfig& config) { return config.Order ? json(config.Order->Order) : json(); }

// Frames run as the boot scene's do, polling the flag; each also gives the worker a moment.
bool RunUntilReady(TestRuntime& test) {
  return test.RunUntil(
      [] {
        if (FirebaseHelper::IsReady()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
      },
      600.0f);
}

// One launch: open the service over the shared data folder, initialise, wait until ready, let
// the worker finish. Reports readiness, the stage order then, and everything logged.
json Launch(const LaunchPlan& plan) {
  return InChildProcess([&] {
    TestRuntime test(NOZZLE_TEST_DATA_DIR);
    // This folder is all that one launch hands to the next: a value fetched in one child is found
    // here by a later one.
    Application::SetPersistentDataPath(plan.dataDir.string());
    TypeRegistry::Instance().Add<StageOrder>("StageOrder");
    json report;
    // Made before the service starts, so messages from the start itself are captured too.
    const LogCapture log;
    AnalyticsService::Start({plan.server, plan.status});
    if (plan.beforeInitialize) plan.beforeInitialize(report);
    FirebaseHelper::Initialize();
    report["ready"] = RunUntilReady(test);
    // Read before the afterReady hook and the shutdown, so the report holds the order the game
    // would get at the moment it became ready.
    const AppConfig config = FirebaseHelper::GetConfig();
    report["order"] = OrderOf(config);
    report["path"] = config.Order ? config.Order->path() : "";
    if (plan.afterReady) plan.afterReady(report);
    // Must come before the messages are collected: a fetch can fail on the worker after the flag
    // is up, and its message would otherwise be missing from the report.
    AnalyticsService::Shutdown();
    report["log"] = log.Messages();
    return report;
  });
}

// Counts whole messages that are equal, so a longer message containing the text does not count;
// use Mentions for a fragment.
int CountOf(const json& log, const std::string& message) {
  int count = 0;
  for (const json& line : log) count += line == message ? 1 : 0;
  return count;
}

bool Mentions(const json& log, const std::string& fragment) {
  for (const json& line : log)
    if (line.get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

// Reads one JSON object per line. A file that does not exist gives an empty array, while a line
// without a name throws.
json EventNames(const std::filesystem::path& dataDir) {
  json names = json::array();
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) names.push_back(json::parse(line).at("name"));
  return names;
}

TEST(FirebaseHelperTest, AServerValueReachesTheGameAtTheLaunchAfterTheOneThatFetchedIt) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  const TempDir remote;
  const std::filesystem::path server = remote / "remote_config.json";
  struct Step {
    const char* serverValue;
    const json& expected;
  };
  // The first launch has nothing fetched before it; each later one applies its predecessor's fetch.
  const Step steps[] = {{"A", kOrderA}, {"B", kOrderA}, {"B", kOrderB}, {"A", kOrderB}, {"A", kOrderA}};
  int launch = 0;
  // Launch 1 finds nothing fetched and uses A while it fetches A. Launch 2 fetches B but still
  // plays A, launch 3 plays that B, launch 4 fetches A but plays B, and launch 5 plays A.
  for (const Step& step : steps) {
    SCOPED_TRACE("launch " + std::to_string(++launch));
    WriteBytes(server, json{{"config_stage_order", step.serverValue}}.dump());
    const json report = Launch({data.Path(), server});
    // Has to come before the reads below: the report is const, and indexing a const JSON object by
    // a key it lacks is undefined.
    ASSERT_FALSE(report.contains("childError")) << report.dump();
    EXPECT_TRUE(report["ready"].get<bool>());
    EXPECT_EQ(report["order"], step.expected);
    EXPECT_EQ(CountOf(report["log"], "Remote Config Fetch Failed"), 0);
    if (launch == 1) {
      EXPECT_EQ(report["path"], "Confs/StageOrderA") << "the default variant";
    }
  }
}

TEST(FirebaseHelperTest, StageEventsAreDroppedUntilReadyThenNamedWithTheStageNumber) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  const TempDir remote;
  // A server that answers with no values, so the fetch can succeed without changing the stage
  // order.
  WriteBytes(remote / "remote_config.json", "{}");
  LaunchPlan plan{data.Path(), remote / "remote_config.json"};
  plan.beforeInitialize = [](json&) {
    FirebaseHelper::LogBoot();
    FirebaseHelper::LogStageStart(3);
  };
  // The first two calls repeat those made too early, so if those had been queued, "login" and
  // "stage_start_3" would each appear twice. The number 9999 lies far beyond the 20 stages and
  // must reach the name unchanged.
  plan.afterReady = [](json&) {
    FirebaseHelper::LogBoot();
    FirebaseHelper::LogStageStart(3);
    FirebaseHelper::LogStageClear(12);
    FirebaseHelper::LogStageFailed(5);
    FirebaseHelper::LogNextStage(9999);
    FirebaseHelper::LogRetry(true, 7);
    FirebaseHelper::LogRetry(false, 7);
    FirebaseHelper::LogStageClear(9999);
  };
  const json report = Launch(plan);
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  ASSERT_TRUE(report["ready"].get<bool>());
  // The two calls made before the chain ended are gone, not queued.
  EXPECT_EQ(EventNames(data.Path()), json({"login", "stage_start_3", "stage_clear_12", "stage_game_over_5",
                                           "stage_next_9999", "stage_retry_7", "stage_quit_7", "stage_clear_9999"}));
}

TEST(FirebaseHelperTest, AnUnavailableSdkEndsTheStartUpBeforeTheFetchIsRequested) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  // With no server set the fetch request itself throws: the flag must already be up by then.
  const json direct = InChildProcess([&] {
    TestRuntime test(NOZZLE_TEST_DATA_DIR);
    Application::SetPersistentDataPath(data.Path().string());
    const LogCapture log;
    AnalyticsService::Start({});
    json report;
    // Available has to come first: the ready flag stays up for the rest of the process, so after
    // the unavailable status the check that it is still down could not pass.
    for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
      const std::string name = status == DependencyStatus::Available ? "available" : "unavailable";
      // The exception is caught for each status; otherwise the first would end the body before the
      // second was tried.
      try {
        FirebaseHelper::OnInitialized(Task<DependencyStatus>::FromResult(status));
        report[name]["threw"] = false;
      } catch (const std::runtime_error&) {
        report[name]["threw"] = true;
      }
      report[name]["ready"] = FirebaseHelper::IsReady();
    }
    report["log"] = log.Messages();
    return report;
  });
  ASSERT_FALSE(direct.contains("childError")) << direct.dump();
  EXPECT_TRUE(direct["available"]["threw"].get<bool>());
  EXPECT_FALSE(direct["available"]["ready"].get<bool>());
  EXPECT_TRUE(direct["unavailable"]["threw"].get<bool>());
  EXPECT_TRUE(direct["unavailable"]["ready"].get<bool>());
  // Only the unavailable status logs this, so two calls give one message.
  EXPECT_EQ(CountOf(direct["log"], "Failed to initialize Firebase"), 1);

  // The whole chain: ready, the fetch still made, and events still handed on.
  const TempDir remote;
  WriteBytes(remote / "remote_config.json", json{{"config_stage_order", "B"}}.dump());
  LaunchPlan plan{data.Path(), remote / "remote_config.json", DependencyStatus::UnavailableOther};
  plan.afterReady = [](json&) { FirebaseHelper::LogStageStart(3); };
  const json chained = Launch(plan);
  ASSERT_FALSE(chained.contains("childError")) << chained.dump();
  EXPECT_TRUE(chained["ready"].get<bool>());
  EXPECT_EQ(CountOf(chained["log"], "Failed to initialize Firebase"), 1);
  EXPECT_EQ(CountOf(chained["log"], "Remote Config Fetch Failed"), 0);
  EXPECT_EQ(EventNames(data.Path()), json({"stage_start_3"}));
  // Another launch is the only way to see the earlier fetch: the order moves from the default A to
  // B only if that launch stored B.
  EXPECT_EQ(Launch({data.Path(), remote / "remote_config.json"})["order"], kOrderB) << "the fetch was made";
}

TEST(FirebaseHelperTest, FetchFailuresEndTheStartUpAndLoseNoValues) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  const TempDir remote;
  const std::filesystem::path server = remote / "remote_config.json";
  WriteBytes(server, json{{"config_stage_order", "B"}}.dump());
  // An assertion, because every later step relies on B waiting in the data folder.
  ASSERT_EQ(Launch({data.Path(), server})["order"], kOrderA);  // B fetched, not yet applied

  // No request can be made: the first continuation fails, so nothing is activated.
  const json unrequested = Launch({data.Path(), {}});
  ASSERT_FALSE(unrequested.contains("childError")) << unrequested.dump();
  EXPECT_TRUE(unrequested["ready"].get<bool>());
  EXPECT_EQ(CountOf(unrequested["log"], "Remote Config Fetch Failed"), 1);
  // B is not applied here but must not be lost either; the next launch shows that it was still
  // waiting.
  EXPECT_EQ(unrequested["order"], kOrderA);

  // A server that cannot be read fails later, unreported by the chain; the pending B is applied.
  WriteBytes(server, "{ \"config_stage_order\": ");
  // The file exists but its JSON breaks off after the key, so the request can be made and the
  // failure comes only on reading.
  const json broken = Launch({data.Path(), server});
  ASSERT_FALSE(broken.contains("childError")) << broken.dump();
  EXPECT_TRUE(broken["ready"].get<bool>());
  EXPECT_EQ(CountOf(broken["log"], "Remote Config Fetch Failed"), 0);
  EXPECT_TRUE(Mentions(broken["log"], server.string())) << "the stand-in names the file it could not read";
  EXPECT_EQ(broken["order"], kOrderB);

  // The broken fetch left nothing new to apply: B stays.
  WriteBytes(server, json{{"config_stage_order", "A"}}.dump());
  // The server already offers A, but this launch only fetches it; A would show one launch later.
  EXPECT_EQ(Launch({data.Path(), server})["order"], kOrderB);
}

TEST(FirebaseHelperTest, AVariantWithoutAStageOrderGivesAnEmptyOrder) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  const json report = InChildProcess([&] {
    TestRuntime test(NOZZLE_TEST_DATA_DIR);
    Application::SetPersistentDataPath(data.Path().string());
    TypeRegistry::Instance().Add<StageOrder>("StageOrder");
    const LogCapture log;
    // There is no server and no start-up chain here: the variant comes straight from the defaults,
    // which are set anew for each name.
    AnalyticsService::Start({});
    json orders;
    // Besides an unknown letter and an empty name, the list has names with path parts, which must
    // be refused rather than followed to another file.
    for (const char* variant : {"B", "C", "../StageOrderA", "A/../B", ""}) {
      AnalyticsService::SetDefaults({{FirebaseHelper::ConfigStageOrder, std::string(variant)}});
      orders[variant] = OrderOf(FirebaseHelper::GetConfig());
    }
    return json{{"orders", orders}, {"errors", test.errors()}, {"log", log.Messages()}};
  });
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  EXPECT_EQ(report["orders"]["B"], kOrderB);
  for (const char* variant : {"C", "../StageOrderA", "A/../B", ""}) {
    EXPECT_TRUE(report["orders"][variant].is_null()) << variant;
  }
  EXPECT_TRUE(Mentions(report["log"], "'../StageOrderA' names no stage order"));
  // A bad variant is reported in the log but must not count as an error of the runtime.
  EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}

}  // namespace
