#pragma once
// The remote configuration's three layers: in-app defaults, the values last fetched from the
// server ("<data>/remote_config_fetched.json") and the values activated from them
// ("<data>/remote_config_active.json"). Both files survive launches; a fetch only becomes
// visible through Activate. Safe to use from the main thread and the worker at once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Services::Analytics {

class RemoteConfigStore {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  static constexpr std::string_view FetchedFileName = "remote_config_fetched.json";
  static constexpr std::string_view ActiveFileName = "remote_config_active.json";

  // Loads what earlier launches fetched and activated; with no folder it keeps all in memory.
  explicit RemoteConfigStore(const std::filesystem::path& dataDir);

  void SetDefaults(const Values& defaults);  // over the defaults set before
  // The active value, else the default, else an empty string.
  std::string GetValue(std::string_view key) const;
  // Nothing before the first fetch.
  std::optional<double> SecondsSinceFetch() const;
  void StoreFetched(Values values);
  // Makes the fetched values active if they are newer than the active ones; false otherwise.
  bool Activate();

 private:
  struct Snapshot {
    std::int64_t generation = 0;  // fetches are numbered; 0 = none
    double fetchedAt = 0.0;       // Unix seconds
    Values values;
  };

  static Snapshot Load(const std::filesystem::path& file);
  static void Save(const std::filesystem::path& file, const Snapshot& snapshot);

  mutable std::mutex _mutex;
  std::filesystem::path _fetchedFile;
  std::filesystem::path _activeFile;
  Values _defaults;
  Snapshot _fetched;
  Snapshot _active;
};

}  // namespace Services::Analytics
