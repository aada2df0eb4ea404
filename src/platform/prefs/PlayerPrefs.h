#pragma once
// The game's one preferences store behind static calls, like the classic engine API.
// Until Open (and after Close) the calls go to a store in memory only: gets return what was set
// there (the defaults at first), and Save writes nothing and returns false. Open and Close drop
// unsaved values of the store they replace; the runtime calls Save before it closes. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class PreferencesStore;

class PlayerPrefs {
 public:
  // Loads "<dataDir>/prefs.json" as the current store (see PreferencesStore::Open).
  static void Open(const std::filesystem::path& dataDir);
  static void Close();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

 private:
  static PreferencesStore& Current();
};
