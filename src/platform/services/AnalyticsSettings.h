#pragma once
// Settings of the analytics and remote-configuration stand-in, read from Settings/analytics.json:
//   { "remoteConfigServer": "Settings/remote_config.json", "dependencyStatus": 0 }
// The server is a JSON object of key -> string or number; a relative path is taken under the
// assets folder. dependencyStatus is what the dependency check reports (non-zero: a device
// without the services, to try that path).
#include <filesystem>

#include "platform/services/DependencyStatus.h"

namespace Services::Analytics {

struct AnalyticsSettings {
  std::filesystem::path serverFile;  // empty: no server, every fetch request fails
  DependencyStatus dependencyStatus = DependencyStatus::Available;

  // A missing or broken file is logged and gives no server.
  static AnalyticsSettings Load(const std::filesystem::path& file, const std::filesystem::path& assetsRoot);
};

}  // namespace Services::Analytics
