/*
 * Records a start of the app in a JSON file in the data folder and tells the log how it went.
 * Start first passes its guards, then reads the earlier record, builds a new one around the old
 * install time and start count, and writes it back. A record without those two fields is put
 * aside, and the start then counts as an install. Progress and refusals go through Say, which
 * applies the config's log level.
 */
#include "platform/services/AttributionService.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/JsonFile.h"
#include "platform/services/WallClock.h"

namespace Services::Attribution {
namespace {

using nlohmann::json;

// Set once a token is accepted, before the record is touched, so it stays true even if no data
// folder is set or the write fails.
bool g_started = false;

void Say(const AttributionConfig& config, LogLevel level, const std::string& message) {
  // Relies on the order of the LogLevel enumerators: with Warn configured, Info messages are
  // dropped and Warn and Error pass.
  if (config.logLevel == LogLevel::Suppress || level < config.logLevel) return;
  if (level >= LogLevel::Error) return Debug::LogError("attribution: " + message);
  if (level == LogLevel::Warn) return Debug::LogWarning("attribution: " + message);
  Debug::Log("attribution: " + message);
}

// The start count, saturated: a count past what a signed 64-bit integer holds stays there.
std::optional<long long> StartsOf(const json& record) {
  const auto starts = record.find("starts");
  if (starts == record.end()) return std::nullopt;
  if (starts->is_number_unsigned()) {
    // A stored 9223372036854775808 comes back as 9223372036854775807; without the cap the cast
    // would give a negative count.
    return static_cast<long long>(std::min<unsigned long long>(starts->get<unsigned long long>(), LLONG_MAX));
  }
  if (starts->is_number_integer() && starts->get<long long>() >= 1) return starts->get<long long>();
  return std::nullopt;
}

bool HasRecordShape(const json& record) {
  const auto installTime = record.find("installTime");
  return StartsOf(record).has_value() && installTime != record.end() && installTime->is_string();
}

// Only the install time is carried over: anything else in the file (however large or deep) is
// neither copied nor written back.
json ReadRecord(const std::filesystem::path& file) {
  std::optional<json> record = JsonFile::ReadObject(file);
  if (record && !HasRecordShape(*record)) {
    JsonFile::KeepAside(file, "it holds no install time and start count");
    record.reset();
  }
  if (!record) return json::object();
  // StartsOf has a value here, because a record without one was reset above.
  return json{{"installTime", (*record)["installTime"]}, {"starts", *StartsOf(*record)}};
}

}  // namespace

void AttributionService::Start(const AttributionConfig& config) {
  if (g_started) return Say(config, LogLevel::Warn, "already started; the second start is ignored");
  // This return comes before g_started is set, so a later call with a token can still start.
  if (config.appToken.empty()) return Say(config, LogLevel::Error, "no app token; the SDK is not started");
  g_started = true;
  const std::filesystem::path data = Application::persistentDataPath();
  if (data.empty()) return Say(config, LogLevel::Warn, "no data folder is set; the start is not recorded");

  const std::filesystem::path file = data / FileName;
  json record = ReadRecord(file);
  const std::string now = WallClock::NowIso();
  // ReadRecord gives both carried fields or an empty object, so a missing count means there is no
  // earlier start to build on.
  const bool install = !record.contains("starts");
  if (install) record["installTime"] = now;
  record["appToken"] = config.appToken;
  record["environment"] = config.environment == Environment::Production ? "production" : "sandbox";
  const long long before = install ? 0 : record["starts"].get<long long>();
  // A count of 4 becomes 5 and an install becomes 1; at LLONG_MAX it stays, as adding one would
  // overflow a signed integer.
  record["starts"] = before == LLONG_MAX ? before : before + 1;
  record["lastStartTime"] = now;
  if (!JsonFile::Write(file, record)) return;
  Say(config, LogLevel::Info, install ? "install recorded" : "start " + std::to_string(record["starts"].get<long long>()) + " recorded");
}

bool AttributionService::IsStarted() { return g_started; }

}  // namespace Services::Attribution
