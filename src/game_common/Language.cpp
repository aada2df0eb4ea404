/*
 * Holds the current language and switches the text catalog with it. Apply() picks the language at
 * start-up and Choose() takes the player's later choice; both go through Set(), which alone
 * changes the language.
 */
#include "game_common/Language.h"

#include <memory>
#include <variant>

#include "platform/assets/Asset.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/TextCatalog.h"

namespace App::Libs {
namespace {
Language::Code g_current = Language::Code::English;
}  // namespace

Language::Code Language::Current() { return g_current; }

bool Language::Set(Code code) {
  if (code == Code::English) {
    TextCatalog::SetCurrent(nullptr, "");
    g_current = code;
    return true;
  }
  // Each failure below returns before anything is changed, so the language and catalog in force
  // stay.
  const auto asset = Resources::Load<TextAsset>(CatalogPath);
  if (!asset) {
    Debug::LogError(std::string("The Japanese texts cannot be read: there is no ") + CatalogPath + ".po");
    return false;
  }
  auto parsed = TextCatalog::ParsePo(asset->text());
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    Debug::LogError(std::string("The Japanese texts in ") + CatalogPath + ".po are damaged: " + *problem);
    return false;
  }
  // The catalog is installed before the code changes, so the two agree once Set() returns.
  TextCatalog::SetCurrent(std::make_shared<const TextCatalog>(std::get<TextCatalog>(std::move(parsed))), JapaneseFamily);
  g_current = code;
  return true;
}

bool Language::Choose(Code code) {
  // A language that could not be loaded is not stored, so the earlier choice survives.
  if (!Set(code)) return false;
  PlayerPrefs::SetString(Key, Name(code));
  PlayerPrefs::Save();
  return true;
}

std::optional<Language::Code> Language::Parse(std::string_view name) {
  if (name == "ja") return Code::Japanese;
  if (name == "en") return Code::English;
  return std::nullopt;
}

const char* Language::Name(Code code) { return code == Code::Japanese ? "ja" : "en"; }

Language::Code Language::FromSystemName(std::string_view name) {
  return name.starts_with("ja") ? Code::Japanese : Code::English;
}

void Language::Apply(std::optional<Code> forced, std::string_view systemName) {
  // This goes through Set() rather than Choose(), so a forced language never overwrites the stored
  // choice.
  if (forced) {
    Set(*forced);
    return;
  }
  const std::optional<Code> kept = Parse(PlayerPrefs::GetString(Key, ""));
  // A stored name other than "ja" or "en" gives no value, and the system's language decides.
  Set(kept.value_or(FromSystemName(systemName)));
}

std::string Language::Document(const std::string& path) {
  if (g_current != Code::Japanese) return path;
  const size_t slash = path.rfind('/');
  // The folder goes in after the last slash; a path without one, such as "terms", becomes
  // "ja/terms".
  const std::string localised = slash == std::string::npos ? "ja/" + path : path.substr(0, slash + 1) + "ja/" + path.substr(slash + 1);
  return Resources::Load<TextAsset>(localised) ? localised : path;
}

}  // namespace App::Libs
