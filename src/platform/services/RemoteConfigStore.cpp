/*
 * Keeps two snapshots of remote values, the last fetched and the active one, each in its own file,
 * plus defaults held in memory. A fetch fills only the first; its values reach readers once
 * Activate copies them over. Generation numbers tell whether the fetched snapshot is newer, also
 * across launches. One mutex guards the snapshots and defaults, and is held while files are saved.
 */
#include "platform/services/RemoteConfigStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/JsonFile.h"
#include "platform/services/WallClock.h"

namespace Services::Analytics {
namespace {

using nlohmann::json;

// A fetch a second for thirty thousand years; a larger stored count is damage, and numbering the
// next fetch after it would overflow.
constexpr std::int64_t kMaxGeneration = 1'000'000'000'000;

// Why a stored snapshot cannot be used, or nothing when it can.
std::optional<std::string> ShapeProblem(const json& stored) {
  const auto generation = stored.find("generation");
  // The type is checked before get, which throws on a string. An unsigned number too large for 64
  // signed bits turns negative in get, so 18446744073709551615 becomes -1 and is refused here.
  if (generation == stored.end() || !generation->is_number_integer() || generation->get<std::int64_t>() < 0)
    return "\"generation\" is not a count";
  if (generation->get<std::int64_t>() > kMaxGeneration)
    return "\"generation\" " + generation->dump() + " is past any real count of fetches";
  const auto fetchedAt = stored.find("fetchedAt");
  if (fetchedAt == stored.end() || !fetchedAt->is_number()) return "\"fetchedAt\" is not a time";
  const auto values = stored.find("values");
  if (values == stored.end() || !values->is_object()) return "\"values\" is not an object";
  // Checked up front because Load converts each value to a string, and one of another type would
  // throw there.
  for (const auto& [key, value] : values->items()) {
    if (!value.is_string()) return "the value of \"" + key + "\" is not a string";
  }
  return std::nullopt;
}

}  // namespace

RemoteConfigStore::RemoteConfigStore(const std::filesystem::path& dataDir) {
  // Without a folder both paths stay empty and Save does nothing, so the store works in memory
  // only.
  if (dataDir.empty()) return;
  _fetchedFile = dataDir / FetchedFileName;
  _activeFile = dataDir / ActiveFileName;
  _fetched = Load(_fetchedFile);
  _active = Load(_activeFile);
}

RemoteConfigStore::Snapshot RemoteConfigStore::Load(const std::filesystem::path& file) {
  const std::optional<json> stored = JsonFile::ReadObject(file);
  if (!stored) return {};
  if (const auto problem = ShapeProblem(*stored)) {
    JsonFile::KeepAside(file, *problem);
    return {};
  }
  Snapshot snapshot;
  snapshot.generation = stored->at("generation").get<std::int64_t>();
  snapshot.fetchedAt = stored->at("fetchedAt").get<double>();
  for (const auto& [key, value] : stored->at("values").items()) snapshot.values[key] = value.get<std::string>();
  return snapshot;
}

void RemoteConfigStore::Save(const std::filesystem::path& file, const Snapshot& snapshot) {
  // A failed write is logged by JsonFile and not passed on; the snapshot in memory stays in use
  // for this run.
  if (file.empty()) return;
  json values = json::object();
  for (const auto& [key, value] : snapshot.values) values[key] = value;
  JsonFile::Write(file, {{"generation", snapshot.generation}, {"fetchedAt", snapshot.fetchedAt}, {"values", values}});
}

void RemoteConfigStore::SetDefaults(const Values& defaults) {
  const std::lock_guard lock(_mutex);
  // Adds to earlier defaults: a repeated key takes the new value, and other keys stay.
  for (const auto& [key, value] : defaults) _defaults[key] = value;
}

std::string RemoteConfigStore::GetValue(std::string_view key) const {
  const std::lock_guard lock(_mutex);
  // A key that is active with an empty value still wins over its default. A key found in neither
  // place gives an empty string.
  if (const auto active = _active.values.find(key); active != _active.values.end()) return active->second;
  if (const auto fallback = _defaults.find(key); fallback != _defaults.end()) return fallback->second;
  return {};
}

std::optional<double> RemoteConfigStore::SecondsSinceFetch() const {
  const std::lock_guard lock(_mutex);
  if (_fetched.generation == 0) return std::nullopt;
  // The fetch may date from an earlier launch, so this needs wall-clock time rather than a timer
  // that starts with the process.
  return WallClock::NowUnixSeconds() - _fetched.fetchedAt;
}

void RemoteConfigStore::StoreFetched(Values values) {
  const std::lock_guard lock(_mutex);
  // Counts on from the higher of the two. If the fetched file was lost while generation 7 is
  // active, the next fetch becomes 8; starting again at 1 would make Activate ignore it.
  _fetched.generation = std::max(_fetched.generation, _active.generation) + 1;
  _fetched.fetchedAt = WallClock::NowUnixSeconds();
  _fetched.values = std::move(values);
  Save(_fetchedFile, _fetched);
}

bool RemoteConfigStore::Activate() {
  const std::lock_guard lock(_mutex);
  // Equal generations mean this fetch is already active, so a second call without a new fetch
  // returns false.
  if (_fetched.generation <= _active.generation) return false;
  // Copied, not moved, because the fetched snapshot still provides the fetch time and the next
  // number.
  _active = _fetched;
  Save(_activeFile, _active);
  return true;
}

}  // namespace Services::Analytics
