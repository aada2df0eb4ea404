/*
 * Turns the JSON settings file into an AnalyticsSettings, and the server file it names into a map
 * of config texts. Read does the parsing and collects problems instead of throwing, so a bad field
 * costs that field and the rest keeps its default. Load wraps it for a launch and reports the
 * problems, while RegisterCheck runs the same code over the asset files. ReadServer throws on a
 * bad file, and the asset check turns that exception into a reported problem.
 */
#include "platform/services/AnalyticsSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/assets/FileRules.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/DataFile.h"
#include "platform/services/JsonFile.h"

namespace Services::Analytics {
namespace {

// Upper bound for the number accepted from the file; it has to follow the enum's last enumerator.
constexpr int kLastStatus = static_cast<int>(DependencyStatus::UnavailableOther);

// Values are kept as text whatever their JSON type: true becomes "true" and 5 becomes "5". Null,
// arrays and objects throw, naming the file and the key.
std::string AsConfigText(const std::string& file, const std::string& key, const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return value.dump();
  throw std::runtime_error("remote config: " + file + ": the value of \"" + key + "\" is not a string or a number");
}

}  // namespace

// Read like the data folder's files: a pipe or device named as the server cannot hold the fetch
// (nor the exit that waits for it), nor a huge file fill the memory.
RemoteConfigStore::Values AnalyticsSettings::ReadServer(const std::filesystem::path& file) {
  const DataFile::Contents server = DataFile::Read(file, JsonFile::MaxBytes);
  if (server.state != DataFile::Contents::State::Read) {
    throw std::runtime_error("remote config: the server file " + file.string() + " cannot be read (" +
                             (server.error.empty() ? std::string("there is no such file") : server.error) + ")");
  }
  std::string error;
  const std::optional<nlohmann::json> parsed = JsonText::Parse(server.bytes, error);
  if (!parsed || !parsed->is_object()) {
    // The parser's message is cut at its first colon to keep the line short; with no colon, find
    // gives npos and the whole message stays.
    throw std::runtime_error("remote config: the server file " + file.string() + " " +
                             (parsed ? "is not a JSON object" : error.substr(0, error.find(':'))));
  }
  RemoteConfigStore::Values values;
  // One unusable value throws out of the loop, so the caller gets the full set or nothing.
  for (const auto& [key, value] : parsed->items()) values[key] = AsConfigText(file.string(), key, value);
  return values;
}

AnalyticsSettings AnalyticsSettings::Read(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
                                          const std::string& name, LoadErrors& problems) {
  AnalyticsSettings settings;
  std::string error;
  const std::optional<nlohmann::json> parsed = JsonText::ReadFile(file, error);
  if (!parsed || !parsed->is_object()) {
    problems.Add(name, "", (parsed ? "is not a JSON object" : error) + "; remote configuration has no server");
    return settings;
  }
  const nlohmann::json& root = *parsed;
  if (const auto server = root.find("remoteConfigServer"); server != root.end()) {
    if (server->is_string() && !server->get<std::string>().empty()) {
      const std::filesystem::path path = server->get<std::string>();
      // For example, "Settings/remote_config.json" lands under assetsRoot, while an absolute path
      // is used as written.
      settings.serverFile = path.is_absolute() ? path : assetsRoot / path;
    } else {
      problems.Add(name, "/remoteConfigServer", "is not a file name; remote configuration has no server");
    }
  }
  if (const auto status = root.find("dependencyStatus"); status != root.end()) {
    // The type is tested before the conversion, so 1.0 or "1" is refused and the default status
    // stays.
    if (status->is_number_integer() && status->get<int>() >= 0 && status->get<int>() <= kLastStatus) {
      settings.dependencyStatus = static_cast<DependencyStatus>(status->get<int>());
    } else {
      problems.Add(name, "/dependencyStatus",
                   "\"dependencyStatus\" must be an integer from 0 to " + std::to_string(kLastStatus) + "; 0 (available) is used");
    }
  }
  return settings;
}

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file, const std::filesystem::path& assetsRoot) {
  LoadErrors problems;
  AnalyticsSettings settings = Read(file, assetsRoot, file.string(), problems);
  problems.Report();
  return settings;
}

// The settings, and the server they name read as a fetch reads it.
void AnalyticsSettings::RegisterCheck() {
  FileRules::Add(kFile, [](const std::filesystem::path& file, const std::string& relative, LoadErrors& problems) {
    // The file sits at Settings/analytics.json, so two parents up is the assets folder.
    const AnalyticsSettings settings = Read(file, file.parent_path().parent_path(), relative, problems);
    if (settings.serverFile.empty()) return;
    try {
      ReadServer(settings.serverFile);
    } catch (const std::runtime_error& e) {
      problems.Add(relative, "/remoteConfigServer", e.what());
    }
  });
}

}  // namespace Services::Analytics
