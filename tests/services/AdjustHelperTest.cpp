// Every launch runs in a child process of its own, as the attribution SDK starts once per process.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/prefs/TempDir.h"
#include "platform/services/AttributionService.h"
#include "platform/services/LogCapture.h"
#include "platform/testing/TestRuntime.h"
#include "services/AdjustHelper.h"
#include "services/ChildProcess.h"

namespace {

using App::Libs::AdjustHelper;
using nlohmann::json;

constexpr const char* kToken = "1kssylce1ohn";

// One launch that starts the attribution `starts` times; reports the record and the log.
json Launch(const TempDir& data, int starts) {
  return InChildProcess([&] {
    TestRuntime test(NOZZLE_ASSETS_DIR);
    // The data path and the log capture have to be in place before the first start, so that the
    // record lands in the temporary directory and messages from the start are caught.
    Application::SetPersistentDataPath(data.Path().string());
    const LogCapture log;
    for (int i = 0; i < starts; ++i) AdjustHelper::Start(kToken);
    const std::string record = ReadBytes(data / "attribution.json");
    // Parsing with exceptions off turns an unreadable record into a discarded value, which the
    // caller's checks report instead of the child throwing.
    return json{{"record", json::parse(record, nullptr, false)}, {"log", log.Messages()}};
  });
}

TEST(AdjustHelperTest, TheInstallIsRecordedOnceAndEveryLaunchCountsOneStart) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  std::string installTime;
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    // Launch 2 starts twice but must leave the count at 2; counting both would give 3 there and 4
    // on the last launch.
    const json report = Launch(data, launch == 2 ? 2 : 1);  // the second start of a launch is ignored
    ASSERT_FALSE(report.contains("childError")) << report.dump();
    const json& record = report["record"];
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record["starts"], launch);
    EXPECT_EQ(record["appToken"], kToken);
    EXPECT_EQ(record["environment"], "production");
    if (launch == 1) installTime = record["installTime"].get<std::string>();
    EXPECT_EQ(record["installTime"], installTime);
    EXPECT_TRUE(report["log"].empty()) << "the SDK's log is suppressed: " << report["log"].dump();
  }
}

TEST(AdjustHelperTest, ADamagedRecordIsKeptAsideAndTheLaunchCountsAsAnInstall) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  // This is valid JSON; the damage is the text where a number belongs.
  WriteBytes(data / "attribution.json", "{\"starts\": \"many\"}");
  const json report = Launch(data, 1);
  ASSERT_FALSE(report.contains("childError")) << report.dump();
  EXPECT_EQ(report["record"]["starts"], 1);
  bool keptAside = false;
  // The end of the kept file's name is not fixed here, so it is found by its prefix and recognised
  // by its bytes.
  for (const std::string& name : data.Entries()) {
    if (name.starts_with("attribution.json.corrupt-")) {
      keptAside = ReadBytes(data / name) == "{\"starts\": \"many\"}";
    }
  }
  EXPECT_TRUE(keptAside) << "the damaged bytes are kept";
  ASSERT_EQ(report["log"].size(), 1u);
  EXPECT_NE(report["log"][0].get<std::string>().find("attribution.json is damaged"), std::string::npos);
}


// The file's entries kept aside as "<file>.corrupt-*", by their bytes.
std::vector<std::string> KeptAside(const TempDir& data) {
  std::vector<std::string> kept;
  for (const std::string& name : data.Entries()) {
    if (name.starts_with("attribution.json.corrupt-")) kept.push_back(ReadBytes(data / name));
  }
  return kept;
}

TEST(AdjustHelperTest, AStartCountAtTheTopSaturatesAndKeepsTheInstall) {
  if (HandedToFreshProcess()) return;
  // The first value is the largest signed 64-bit number, where adding one would overflow; the
  // second is the largest unsigned one and does not fit the signed type at all. Both must end at
  // INT64_MAX, with the record still accepted.
  for (const char* starts : {"9223372036854775807", "18446744073709551615"}) {
    SCOPED_TRACE(starts);
    const TempDir data;
    WriteBytes(data / "attribution.json", std::string("{\"installTime\": \"2026-05-01T10:00:00Z\", \"starts\": ") + starts +
                                              ", \"note\": {\"kept\": [1, [2, [3]]]}}");
    const json report = Launch(data, 1);
    ASSERT_FALSE(report.contains("childError")) << report.dump();
    EXPECT_EQ(report["record"]["starts"], INT64_MAX);
    EXPECT_EQ(report["record"]["installTime"], "2026-05-01T10:00:00Z");
    EXPECT_FALSE(report["record"].contains("note")) << "what the service does not know is not written back";
    EXPECT_TRUE(KeptAside(data).empty());
  }
}

TEST(AdjustHelperTest, ADeeplyNestedValueIsRefusedInOneLineAndKept) {
  if (HandedToFreshProcess()) return;
  const TempDir data;
  // The brackets balance, so depth alone is the reason to refuse it. Had the record been accepted,
  // the count would go from 3 to 4; a count of 1 shows a new install.
  const std::string deep = "{\"installTime\": \"2026-05-01T10:00:00Z\", \"starts\": 3, \"x\": " +
                           std::string(100000, '[') + std::string(100000, ']') + "}";
  WriteBytes(data / "attribution.json", deep);
  const json report = Launch(data, 1);
  // A child that died, for instance from exhausting its stack on the nesting, is told apart here
  // from one that gave a wrong answer.
  ASSERT_FALSE(report.contains("childError")) << "the launch died: " << report.dump().substr(0, 300);
  EXPECT_EQ(report["record"]["starts"], 1);
  EXPECT_EQ(KeptAside(data), std::vector<std::string>{deep});
  // One message, naming the depth limit, must be the whole log.
  ASSERT_EQ(report["log"].size(), 1u);
  const std::string line = report["log"][0].get<std::string>();
  EXPECT_NE(line.find("attribution.json is damaged (it nests values deeper than 512 levels)"), std::string::npos) << line;
}

}  // namespace
