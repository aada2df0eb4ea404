#pragma once
// Settings of the analytics and remote-configuration stand-in, read from Settings/analytics.json:
//   { "remoteConfigServer": "Settings/remote_config.json", "dependencyStatus": 0 }
// The server is a JSON object of key -> string or number; a relative path is taken under the
// assets folder. dependencyStatus is what the dependency check reports (non-zero: a device
// without the services, to try that path).
#include <filesystem>
#include <string>

#include "platform/assets/LoadErrors.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/RemoteConfigStore.h"

namespace Services::Analytics {

struct AnalyticsSettings {
  std::filesystem::path serverFile;  // empty: no server, every fetch request fails
  DependencyStatus dependencyStatus = DependencyStatus::Available;

  static constexpr const char* kFile = "Settings/analytics.json";

  // The settings in `file`, each problem added under `name`; a broken file gives no server.
  static AnalyticsSettings Read(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
                                const std::string& name, LoadErrors& problems);
  // Read, logging the problems.
  static AnalyticsSettings Load(const std::filesystem::path& file, const std::filesystem::path& assetsRoot);
  // The server file's values; throws std::runtime_error saying what is wrong with it.
  static RemoteConfigStore::Values ReadServer(const std::filesystem::path& file);
  // Lets the asset check run Read, and ReadServer on the server it names.
  static void RegisterCheck();
};

}  // namespace Services::Analytics
