/*
 * Runs the analytics service through real files: a temporary data folder that outlives a launch,
 * and a JSON file in a second folder that plays the remote config server. A value travels from the
 * server file through a fetch into a stored copy, and only activation makes it the one the getters
 * return, ahead of the defaults. Fetches and the dependency check finish on a worker, so the tests
 * wait on the returned task before they look at files, values or the captured log. Events take a
 * separate path, straight into a line-based log in the same data folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/prefs/TempDir.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/EventLog.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TaskScheduler.h"

namespace {

using nlohmann::json;
using namespace Services::Analytics;

// A data folder that several launches of the service share, and a server file beside it.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the folder exists by the time its path is handed
  // over, and the path is in place before a test starts the service.
  AnalyticsServiceTest() { Application::SetPersistentDataPath(data.Path().string()); }
  // This body runs before the members are destroyed: the service is shut down while its folders
  // and the log listener still exist, and the path is cleared only after that.
  ~AnalyticsServiceTest() override {
    AnalyticsService::Shutdown();
    Application::SetPersistentDataPath("");
  }

  // A new launch: what the process kept in memory is gone, the data folder stays.
  void Launch(DependencyStatus status = DependencyStatus::Available) {
    // Also runs at the first launch of a test, when nothing has been started yet.
    AnalyticsService::Shutdown();
    AnalyticsService::Start({server, status});
    AnalyticsService::SetDefaults({{"colour", std::string("red")}, {"lives", std::int64_t{3}}});
  }
  void Serve(const std::string& text) const { WriteBytes(server, text); }
  // The expiration of 0 makes the fetch read the server even right after another one. A failed
  // ASSERT here returns from this helper only; the calling test goes on.
  static void Fetch(double cacheExpiration = 0.0) {
    const Services::Task<void> fetch = AnalyticsService::FetchAsync(cacheExpiration);
    fetch.Wait();
    ASSERT_FALSE(fetch.IsFaulted());
  }
  // Parsing with exceptions off turns a broken line into a discarded value that still takes its
  // place in the vector, so indices match line numbers in the file. A file that does not exist
  // gives an empty vector.
  std::vector<json> EventLines() const {
    std::vector<json> lines;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line, nullptr, false));
    return lines;
  }

  const TempDir data;
  const TempDir remote;
  // Built from the folder declared above it; members are initialised in declaration order, so the
  // two must not be swapped.
  const std::filesystem::path server = remote / "server.json";
  const LogCapture log;
};

TEST_F(AnalyticsServiceTest, FetchedValuesShowOnlyAfterActivateAndStayForLaterLaunches) {
  // One string, one number and one boolean, because the getter hands each of them back as text.
  Serve(R"({"colour": "blue", "speed": 1.5, "debug": true})");
  Launch();
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "red");
  EXPECT_EQ(AnalyticsService::GetValue("lives"), "3");
  EXPECT_EQ(AnalyticsService::GetValue("unknown"), "");
  Fetch();
  EXPECT_TRUE(std::filesystem::exists(data / "remote_config_fetched.json"));
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "red") << "fetched, not yet active";
  EXPECT_TRUE(AnalyticsService::Activate());
  EXPECT_FALSE(AnalyticsService::Activate()) << "nothing newer to apply";
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "blue");
  EXPECT_EQ(AnalyticsService::GetValue("speed"), "1.5");
  EXPECT_EQ(AnalyticsService::GetValue("debug"), "true");
  EXPECT_EQ(AnalyticsService::GetValue("lives"), "3") << "a default the server does not set";

  Serve(R"({"colour": "green"})");
  Launch();
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "blue") << "the active values are kept between launches";
  EXPECT_FALSE(AnalyticsService::Activate());
  // The age of the fetch is kept across launches: the one made before this launch is still far
  // younger than 3600, so "green" is not picked up until the call with 0.
  Fetch(3600.0);
  EXPECT_FALSE(AnalyticsService::Activate()) << "a fetch younger than the cache expiration is kept";
  Fetch(0.0);
  EXPECT_TRUE(AnalyticsService::Activate());
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "green");
}

TEST_F(AnalyticsServiceTest, AFetchThatCannotReadTheServerFaultsAndKeepsWhatWasFetched) {
  Serve(R"({"colour": "blue"})");
  Launch();
  // Left unactivated on purpose: after all the failures below, Activate must still find this
  // "blue" waiting.
  Fetch();
  struct Case {
    const char* server;
    const char* expectedText;
  };
  // Broken at three depths: text cut off in the middle, valid JSON whose root is an array, and a
  // proper object holding a value of an unsupported type.
  const Case cases[] = {{"{\"colour\": ", "is not valid JSON"},
                        {"[\"blue\"]", "is not a JSON object"},
                        {R"({"colour": ["blue"]})", "the value of \"colour\" is not a string or a number"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    Serve(c.server);
    // Expiration 0 matters here, since with a longer one the good fetch above would count as fresh
    // and the damaged file would not be read.
    const Services::Task<void> fetch = AnalyticsService::FetchAsync(0.0);
    EXPECT_THROW(fetch.Result(), std::runtime_error);
    // Both fragments must stand in the same message. The capture is not emptied between rounds, so
    // each case needs an expected text of its own.
    EXPECT_NE(log.Find({server.string(), c.expectedText}), "");
  }
  // Covers the missing file, and also clears the path for mkfifo below, which fails if something
  // is already there.
  std::filesystem::remove(server);
  EXPECT_THROW(AnalyticsService::FetchAsync(0.0).Result(), std::runtime_error);
  EXPECT_NE(log.Find({server.string(), "cannot be read"}), "");
  EXPECT_TRUE(AnalyticsService::Activate());
  EXPECT_EQ(AnalyticsService::GetValue("colour"), "blue");

  // A server that never answers (a pipe no one writes) fails the fetch at once instead of
  // holding the worker, and the exit that waits for it.
  ASSERT_EQ(mkfifo(server.c_str(), 0600), 0);
  EXPECT_THROW(AnalyticsService::FetchAsync(0.0).Result(), std::runtime_error);
  EXPECT_NE(log.Find({server.string(), "not a regular file"}), "");

  AnalyticsService::Start({});
  // No Result() here, unlike the calls above: the exception has to leave FetchAsync itself, not
  // the task.
  EXPECT_THROW(AnalyticsService::FetchAsync(0.0), std::runtime_error) << "no server: the request itself fails";
}

TEST_F(AnalyticsServiceTest, DamagedStoreFilesAreKeptAsideAndTheDefaultsServe) {
  // In order: cut-off JSON, missing fields, a number where the value should be text, and a
  // generation at the top of the signed 64-bit range, which leaves no room for a next one.
  const std::string damaged[] = {"{\"generation\": 1, \"fetchedAt\": 0, \"values\": ", R"({"generation": 1})",
                                 R"({"generation": 1, "fetchedAt": 0, "values": {"colour": 5}})",
                                 // numbering the next fetch after it would overflow
                                 R"({"generation": 9223372036854775807, "fetchedAt": 0, "values": {}})"};
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteBytes(data / "remote_config_active.json", bytes);
    Launch();
    EXPECT_EQ(AnalyticsService::GetValue("colour"), "red");
    EXPECT_FALSE(std::filesystem::exists(data / "remote_config_active.json"));
    bool kept = false;
    // The part of the name after "corrupt-" is not known to the test, so the folder is searched
    // and the contents compared, which also proves that the bytes were moved aside unchanged.
    for (const std::string& name : data.Entries()) {
      if (name.starts_with("remote_config_active.json.corrupt-") && ReadBytes(data / name) == bytes) kept = true;
    }
    EXPECT_TRUE(kept);
    EXPECT_NE(log.Find({"remote_config_active.json is damaged"}), "");
    for (const std::string& name : data.Entries()) std::filesystem::remove(data / name);
  }
}

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineOfItsLaunchsSession) {
  Launch();
  const std::string first = AnalyticsService::SessionId();
  AnalyticsService::LogEvent(AnalyticsService::EventLogin);
  AnalyticsService::LogEvent("stage_start_3");
  {
    // No newline is written, so the file ends inside a line. The inner scope closes the stream and
    // so flushes it before the next launch.
    std::ofstream torn(data / "analytics.jsonl", std::ios::app);
    torn << R"({"time": "2024-01-01T00:00:00.000Z", "sess)";  // a crash in the middle of a line
  }
  Launch();
  const std::string second = AnalyticsService::SessionId();
  AnalyticsService::LogEvent("stage_clear_12");
  EXPECT_NE(first, second);

  const std::vector<json> lines = EventLines();
  // Two events of the first launch, the torn piece and one event of the second. Had the last event
  // been appended to the torn piece, there would be three lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["name"], "login");
  EXPECT_EQ(lines[0]["session"], first);
  EXPECT_EQ(lines[1]["name"], "stage_start_3");
  EXPECT_TRUE(lines[2].is_discarded()) << "the torn line stays torn";
  EXPECT_EQ(lines[3]["name"], "stage_clear_12") << "and does not swallow the next event";
  EXPECT_EQ(lines[3]["session"], second);
  EXPECT_EQ(lines[3]["time"].get<std::string>().size(), std::string("2024-01-01T00:00:00.000Z").size());

  // An empty name, a leading digit, a space, a hyphen and a name of 41 characters; none of them
  // may add a line.
  for (const char* refused : {"", "3rd_stage", "stage start", "stage-1", "a234567890123456789012345678901234567890x"}) {
    AnalyticsService::LogEvent(refused);
    EXPECT_NE(log.Find({"'" + std::string(refused) + "' is refused"}), "") << refused;
  }
  EXPECT_EQ(EventLines().size(), 4u);
}

// Hours of play must not grow the log without end: a full log moves to analytics.jsonl.1
// (replacing the one before) and a fresh one takes the next event.
TEST_F(AnalyticsServiceTest, AFullEventLogIsRotatedOnceAndStartedAfresh) {
  // 87 characters, 88 bytes with the newline. The loop below stops when fewer than 88 are free, so
  // another line of this length no longer fits and the next event has to rotate the log.
  const std::string line = R"({"time":"2024-01-01T00:00:00.000Z","session":"0123456789abcdef","name":"stage_start_1"})";
  std::string full;
  while (full.size() + line.size() + 1 <= EventLog::MaxBytes) full += line + "\n";
  WriteBytes(data / "analytics.jsonl", full);
  WriteBytes(data / "analytics.jsonl.1", "older\n");
  Launch();
  AnalyticsService::LogEvent("stage_clear_1");
  EXPECT_EQ(ReadBytes(data / "analytics.jsonl.1"), full);
  const std::vector<json> lines = EventLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "stage_clear_1");
  EXPECT_NE(log.Find({"analytics.jsonl reached 1 MiB"}), "");
}

TEST_F(AnalyticsServiceTest, TheDependencyCheckReportsTheConfiguredStatusFromTheWorker) {
  for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
    Launch(status);
    EXPECT_EQ(AnalyticsService::CheckAndFixDependenciesAsync().Result(), status);
  }
  const TempDir assets;
  // The relative server path is joined to the assets root passed as second argument, not to the
  // folder the JSON lies in. The status 9 is out of range, so it is logged and Available is used.
  WriteBytes(assets / "analytics.json", R"({"remoteConfigServer": "Settings/server.json", "dependencyStatus": 9})");
  const AnalyticsSettings settings = AnalyticsSettings::Load(assets / "analytics.json", "/game/assets");
  EXPECT_EQ(settings.serverFile, std::filesystem::path("/game/assets/Settings/server.json"));
  EXPECT_EQ(settings.dependencyStatus, DependencyStatus::Available);
  EXPECT_NE(log.Find({"\"dependencyStatus\" must be an integer from 0 to 3"}), "");
}

}  // namespace
