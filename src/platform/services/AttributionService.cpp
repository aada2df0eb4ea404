/*
 * Records application starts in a JSON file in the data folder. Start checks its preconditions,
 * marks the process as started, then reads the earlier record, updates it and writes it back. A
 * record without the expected shape is set aside and counting begins again as an install. Messages
 * go through Say, which applies the configured log level.
 */
#include "platform/services/AttributionService.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/JsonFile.h"
#include "platform/services/WallClock.h"

namespace Services::Attribution {
namespace {

using nlohmann::json;

bool g_started = false;

// Relies on LogLevel being declared in rising order of severity: with Warn configured, Info is
// dropped while Warn and Error pass.
void Say(const AttributionConfig& config, LogLevel level, const std::string& message) {
  if (config.logLevel == LogLevel::Suppress || level < config.logLevel) return;
  if (level >= LogLevel::Error) return Debug::LogError("attribution: " + message);
  if (level == LogLevel::Warn) return Debug::LogWarning("attribution: " + message);
  Debug::Log("attribution: " + message);
}

// Start reads "starts" as an integer without further checks, so a count that is missing, not an
// integer or below 1 must be rejected here.
bool HasRecordShape(const json& record) {
  const auto starts = record.find("starts");
  const auto installTime = record.find("installTime");
  return starts != record.end() && starts->is_number_integer() && starts->get<long long>() >= 1 &&
         installTime != record.end() && installTime->is_string();
}

json ReadRecord(const std::filesystem::path& file) {
  std::optional<json> record = JsonFile::ReadObject(file);
  if (record && !HasRecordShape(*record)) {
    JsonFile::KeepAside(file, "it holds no install time and start count");
    record.reset();
  }
  return record ? *record : json::object();
}

}  // namespace

void AttributionService::Start(const AttributionConfig& config) {
  if (g_started) return Say(config, LogLevel::Warn, "already started; the second start is ignored");
  if (config.appToken.empty()) return Say(config, LogLevel::Error, "no app token; the SDK is not started");
  // Set before the data folder is looked at, so a start that cannot be recorded still counts as
  // started. A missing token returns earlier, leaving a later call with a token free to start.
  g_started = true;
  const std::filesystem::path data = Application::persistentDataPath();
  if (data.empty()) return Say(config, LogLevel::Warn, "no data folder is set; the start is not recorded");

  const std::filesystem::path file = data / FileName;
  json record = ReadRecord(file);
  const std::string now = WallClock::NowIso();
  // ReadRecord returns either a checked record or an empty object, so the absence of "starts"
  // means a first start.
  const bool install = !record.contains("starts");
  if (install) record["installTime"] = now;
  record["appToken"] = config.appToken;
  record["environment"] = config.environment == Environment::Production ? "production" : "sandbox";
  // A stored count of 3 becomes 4; "installTime" is left as first written.
  record["starts"] = install ? 1 : record["starts"].get<long long>() + 1;
  record["lastStartTime"] = now;
  if (!JsonFile::Write(file, record)) return;
  Say(config, LogLevel::Info, install ? "install recorded" : "start " + record["starts"].dump() + " recorded");
}

bool AttributionService::IsStarted() { return g_started; }

}  // namespace Services::Attribution
