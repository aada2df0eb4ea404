// The analytics event log on a full disk and with something odd in the place of its files: a line
// goes in whole or not at all, a failure is said once until a line goes in again, a link is never
// followed, and a rotation that fails names the file it could not make.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/FileSizeLimit.h"
#include "platform/prefs/TempDir.h"
#include "platform/services/EventLog.h"
#include "platform/services/LogCapture.h"

namespace {

using Services::Analytics::EventLog;

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

TEST(EventLogTest, AFullDiskLeavesNoTornLineAndIsSaidOnceUntilALineGoesIn) {
  const TempDir data;
  EventLog events(data.Path(), "0123456789abcdef");
  ASSERT_TRUE(events.Append("first"));
  const std::string before = ReadBytes(data / "analytics.jsonl");
  const LogCapture log;
  {
    const FileSizeLimit disk(before.size() + 20);  // room for part of a line only
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(events.Append("lost"));
  }
  EXPECT_EQ(ReadBytes(data / "analytics.jsonl"), before) << "a part of a line stayed";
  EXPECT_EQ(log.Messages().size(), 1u);
  ASSERT_TRUE(events.Append("second"));
  {
    const FileSizeLimit disk(1);
    EXPECT_FALSE(events.Append("lost again"));
  }
  EXPECT_EQ(log.Messages().size(), 2u) << "a failure after a success is said again";
  const std::vector<nlohmann::json> lines = Lines(data / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "second");
}

TEST(EventLogTest, ALinkInTheLogsPlaceIsKeptAsideAndNeverFollowed) {
  const TempDir data;
  const TempDir elsewhere;
  WriteBytes(elsewhere / "target", "not the log\n");
  std::filesystem::create_symlink(elsewhere / "target", data / "analytics.jsonl");
  const LogCapture log;
  EventLog events(data.Path(), "0123456789abcdef");
  EXPECT_TRUE(events.Append("stage_start_1"));
  EXPECT_EQ(ReadBytes(elsewhere / "target"), "not the log\n");
  EXPECT_FALSE(std::filesystem::is_symlink(data / "analytics.jsonl"));
  EXPECT_EQ(Lines(data / "analytics.jsonl").size(), 1u);
  EXPECT_NE(log.Find({"analytics.jsonl is not a regular file"}), "");
}

TEST(EventLogTest, ARotationThatFailsNamesTheFileItCouldNotMake) {
  const TempDir data;
  WriteBytes(data / "analytics.jsonl", std::string(EventLog::MaxBytes - 10, 'x') + "\n");
  std::filesystem::create_directory(data / "analytics.jsonl.1");
  WriteBytes(data / "analytics.jsonl.1" / "inside", "kept");
  const LogCapture log;
  EventLog events(data.Path(), "0123456789abcdef");
  EXPECT_FALSE(events.Append("stage_start_1"));
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_NE(log.Messages()[0].find("cannot be moved to " + (data / "analytics.jsonl.1").string()), std::string::npos)
      << log.Messages()[0];
}

}  // namespace
