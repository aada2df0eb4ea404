#pragma once
// Player preferences: 32-bit ints, floats and strings under string keys, kept in memory and
// written to "<dataDir>/prefs.json" only by Save(). Nothing is saved on destruction; the runtime
// saves at exit. Main thread only.
//
// A key holds one type at a time: a Get of another type returns the caller's default, as if the
// key were missing (HasKey still reports it), and a Set of another type replaces the value.
// Keys and strings that are not valid UTF-8 are refused with a logged error.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <set>
#include <string_view>

#include "platform/prefs/PreferencesFormat.h"

class PreferencesStore {
 public:
  static constexpr std::string_view FileName = "prefs.json";
  // The largest file the store reads, and so the largest it writes: a Save() that would pass it
  // is refused with a logged error and the file saved before stays.
  static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

  // A store that lives in memory only: Save() writes nothing and returns false.
  PreferencesStore() = default;

  // Creates dataDir (mode 0700) if missing, clears temporaries a killed process left and loads the
  // file. A missing file is an empty store; a damaged one is logged, kept aside as
  // "prefs.json.corrupt-<UTC time>" and the store starts empty. Problems are logged, never thrown.
  static PreferencesStore Open(const std::filesystem::path& dataDir);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value crash-safely; false when the file was not written. A failure is logged
  // once, not again until a save has succeeded (a full disk would otherwise log every save).
  bool Save() const;

 private:
  explicit PreferencesStore(std::filesystem::path file) : _file(std::move(file)) {}

  void Load();
  void Set(std::string_view key, PreferencesFormat::Value value);
  bool SaveFailed(const std::string& why) const;
  template <class T>
  const T* Find(std::string_view key) const;

  std::filesystem::path _file;  // empty for a store in memory only
  PreferencesFormat::Values _values;
  mutable bool _saveFailing = false;
  mutable std::set<std::string, std::less<>> _wrongTypeLogged;  // keys read as another type, said once
};
