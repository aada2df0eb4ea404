/*
 * Forwards each static call to one PreferencesStore held inside Current. Open and Close assign a
 * new store over that object instead of creating a second one, so a reference from Current stays
 * valid while its contents change.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PreferencesStore.h"

PreferencesStore& PlayerPrefs::Current() {
  // Built on first use, so calls work before Open.
  static PreferencesStore store;
  return store;
}

// The new store is fully loaded before the assignment, so if loading throws, the old one stays in
// place.
void PlayerPrefs::Open(const std::filesystem::path& dataDir) { Current() = PreferencesStore::Open(dataDir); }
void PlayerPrefs::Close() { Current() = PreferencesStore(); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }
