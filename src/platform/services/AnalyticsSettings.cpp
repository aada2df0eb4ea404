/*
 * Reads the analytics settings from JSON, beginning with the defaults and checking the two keys
 * independently. A bad value for one is logged and leaves the other in force, while an absent key
 * is silently left at its default.
 */
#include "platform/services/AnalyticsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Debug.h"

namespace Services::Analytics {
namespace {

constexpr int kLastStatus = static_cast<int>(DependencyStatus::UnavailableOther);

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file, const std::filesystem::path& assetsRoot) {
  AnalyticsSettings settings;
  const std::string name = file.string();
  std::ifstream in(file);
  // A file that did not open gives a null value and a syntax error a discarded one; neither is an
  // object, so one check handles both.
  const nlohmann::json root = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!root.is_object()) {
    Debug::LogError(name + (in ? " is not a JSON object" : " cannot be read") + "; remote configuration has no server");
    return settings;
  }
  if (const auto server = root.find("remoteConfigServer"); server != root.end()) {
    if (server->is_string() && !server->get<std::string>().empty()) {
      const std::filesystem::path path = server->get<std::string>();
      // With the assets root "assets", "Settings/a.json" becomes "assets/Settings/a.json"; an
      // absolute path is kept as given.
      settings.serverFile = path.is_absolute() ? path : assetsRoot / path;
    } else {
      Debug::LogError(name + ": \"remoteConfigServer\" is not a file name; remote configuration has no server");
    }
  }
  if (const auto status = root.find("dependencyStatus"); status != root.end()) {
    // The type test comes first, so get<int> is not called on a string, and a fraction such as 1.5
    // is refused rather than truncated.
    if (status->is_number_integer() && status->get<int>() >= 0 && status->get<int>() <= kLastStatus) {
      settings.dependencyStatus = static_cast<DependencyStatus>(status->get<int>());
    } else {
      Debug::LogError(name + ": \"dependencyStatus\" must be an integer from 0 to " + std::to_string(kLastStatus) +
                      "; 0 (available) is used");
    }
  }
  return settings;
}

}  // namespace Services::Analytics
