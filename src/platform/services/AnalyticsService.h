#pragma once
// Local stand-in for an analytics and remote-configuration SDK.
//   - Events: LogEvent appends {"time", "session", "name"} to "<data>/analytics.jsonl".
//   - Remote configuration: defaults in memory; FetchAsync reads the "server" file (a setting)
//     on the worker into "<data>/remote_config_fetched.json"; Activate makes the fetched values
//     the ones GetValue reads and keeps them in "<data>/remote_config_active.json" for later
//     launches.
// The asynchronous calls run on the services' worker thread (TaskScheduler); every call is safe
// from the main thread and from the worker. The service opens on first use over
// Application::persistentDataPath() with Settings/analytics.json, or explicitly with Start.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/AnalyticsSettings.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/Task.h"

namespace Services::Analytics {

using ConfigValue = std::variant<std::string, std::int64_t>;

class AnalyticsService {
 public:
  static constexpr const char* EventLogin = "login";

  // Opens the service for this launch (closing one already open) with these settings.
  static void Start(AnalyticsSettings settings);
  // Lets the queued work finish, then closes; the next call opens afresh, as a new launch would.
  static void Shutdown();
  // A fresh id per opening: the events of one launch share it.
  static std::string SessionId();

  static Task<DependencyStatus> CheckAndFixDependenciesAsync();
  static void SetDefaults(const std::map<std::string, ConfigValue>& defaults);
  // With a cache expiration > 0, a fetch younger than that is kept and the server not asked.
  // Throws std::runtime_error when no request can be made (no server is set); a server that
  // cannot be read faults the returned task, after a logged warning naming the file.
  static Task<void> FetchAsync(double cacheExpirationSeconds);
  static bool Activate();
  static std::string GetValue(std::string_view key);
  // Names are 1 to 40 letters, digits and underscores, starting with a letter; others are
  // refused with a warning.
  static void LogEvent(std::string_view name);
};

}  // namespace Services::Analytics
