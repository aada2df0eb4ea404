/*
 * Holds preferences as typed values in a map and moves them to and from one file as a whole. Open
 * prepares the folder and loads once; from then on gets and sets touch memory alone, and Save
 * serializes the entire map again. Reads share Find, which answers null for a missing key and for
 * a value of another type, so both end in the caller's default. Writes share Set, which checks key
 * and text before changing the map. The two mutable members serve only to keep repeated problems
 * from being logged again.
 */
#include "platform/prefs/PreferencesStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFile.h"

namespace {

namespace fs = std::filesystem;

std::string Describe(std::string_view step, const fs::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// Like "mkdir -p", with mode 0700 for each folder it makes: the folder holds the player's data.
std::string CreateFolder(const fs::path& folder) {
  // Grows the path one part at a time: "a/b/c" is tried as "a", "a/b" and "a/b/c", since mkdir
  // makes a single level.
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    std::error_code exists;
    if (fs::is_directory(partial, exists)) continue;  // the root, on file systems that refuse mkdir("/")
    // EEXIST is let through here even if the existing thing is a plain file; the check after the
    // loop settles that.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return Describe("could not create", partial, errno);
  }
  std::error_code error;
  return fs::is_directory(folder, error) ? std::string() : folder.string() + " is not a folder";
}

// Shows text with bytes outside printable ASCII as \xNN, for messages about refused text.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // char may be signed: without the cast, byte 0xC3 would widen to a negative int and print as
    // FFFFFFC3 instead of C3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace

PreferencesStore PreferencesStore::Open(const fs::path& dataDir) {
  PreferencesStore store(dataDir / FileName);
  // The store returned here still has its path, so a later Save tries the write and reports its
  // own failure rather than acting as a memory-only store.
  if (const std::string error = CreateFolder(dataDir); !error.empty()) {
    Debug::LogError("Preferences folder unusable, values will not be saved: " + error);
    return store;
  }
  AtomicFile::RemoveLeftovers(store._file);
  store.Load();
  return store;
}

void PreferencesStore::Load() {
  DataFile::Contents file = DataFile::Read(_file, MaxFileBytes);
  // No file is the normal first start, so it must leave before the damage handling below.
  if (file.state == DataFile::Contents::State::Missing) return;
  // Holds the read error for now; if the bytes were read but did not parse, the parser's error
  // takes its place.
  std::string problem = std::move(file.error);
  if (file.state == DataFile::Contents::State::Read) {
    PreferencesFormat::ParseResult parsed = PreferencesFormat::Parse(file.bytes);
    if (parsed.ok) {
      _values = std::move(parsed.values);
      return;
    }
    problem = std::move(parsed.error);
  }
  // Reached with _values untouched, so the store stays empty. The file is dealt with first because
  // the message includes the outcome.
  const std::string outcome = DataFile::KeepAside(_file);
  Debug::LogError("Preferences file " + _file.string() + " is damaged (" + problem + "); " + outcome +
                  " and started from defaults");
}

namespace {

template <class T>
const char* TypeName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "a whole number";
  else if constexpr (std::is_same_v<T, float>) return "a number";
  else return "a text";
}

const char* TypeNameOf(const PreferencesFormat::Value& value) {
  // decay_t strips the const and reference from the visited value; otherwise no is_same test in
  // TypeName would match and everything would be called a text.
  return std::visit([](const auto& v) { return TypeName<std::decay_t<decltype(v)>>(); }, value);
}

}  // namespace

// A value stored as another type than asked for reads as the default; said once per key, and the
// value stays stored as it was.
template <class T>
const T* PreferencesStore::Find(std::string_view key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return nullptr;
  const T* value = std::get_if<T>(&found->second);
  // insert reports true only when the key was not in the set yet, which limits the warning to once
  // per key. Neither Set nor DeleteKey takes keys out again.
  if (!value && _wrongTypeLogged.insert(std::string(key)).second) {
    Debug::LogWarning("Preferences: \"" + Printable(key) + "\" holds " + TypeNameOf(found->second) + ", not " +
                      TypeName<T>() + "; the default is used");
  }
  // Points into the map, so it is good only until that entry is replaced or erased; the getters
  // copy the value at once.
  return value;
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }
// The variant has no string_view alternative, so the text is copied into a string of its own.
void PreferencesStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Both checks come before the map is touched, so a refused call leaves the key's earlier value in
// place.
void PreferencesStore::Set(std::string_view key, PreferencesFormat::Value value) {
  if (!PreferencesFormat::IsStorable(key)) {
    Debug::LogError("Preferences: key \"" + Printable(key) + "\" is not valid UTF-8; not set");
    return;
  }
  const auto* text = std::get_if<std::string>(&value);
  if (text && !PreferencesFormat::IsStorable(*text)) {
    Debug::LogError("Preferences: the string for key \"" + Printable(key) + "\" is not valid UTF-8; not set");
    return;
  }
  _values.insert_or_assign(std::string(key), std::move(value));
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
}

void PreferencesStore::DeleteAll() { _values.clear(); }

bool PreferencesStore::Save() const {
  if (_file.empty()) {
    Debug::LogWarning("Preferences are kept in memory only; nothing was saved");
    return false;
  }
  // The reader refuses a file past the limit, so writing one would lose every value next launch.
  const std::string bytes = PreferencesFormat::Serialize(_values);
  // Exactly 16777216 bytes still passes; one byte more is refused before the file is opened for
  // writing.
  if (bytes.size() > MaxFileBytes) {
    return SaveFailed("they would take " + std::to_string(bytes.size()) + " bytes, more than the " +
                      DataFile::SizeText(MaxFileBytes) + " a preferences file may hold; " + _file.string() +
                      " keeps the values saved before");
  }
  const AtomicFile::Result result = AtomicFile::Write(_file, bytes);
  if (!result) return SaveFailed(result.error + " (said once until a save succeeds)");
  if (_saveFailing) Debug::Log("The preferences are saved again in " + _file.string());
  _saveFailing = false;
  return true;
}

// Returns false so that Save can report and leave in one statement. The size limit and write
// errors share the flag: after one failure, a later one of either kind is silent until a save
// succeeds.
bool PreferencesStore::SaveFailed(const std::string& why) const {
  if (!_saveFailing) Debug::LogError("Could not save the preferences: " + why);
  _saveFailing = true;
  return false;
}
