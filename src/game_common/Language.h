#pragma once
// The language every text a player reads is shown in: English, as the texts are written, or
// Japanese, from the catalog "Text/Locale/ja" (a gettext .po file) drawn in VL PGothic. The options
// page switches it at once and it is kept with the settings; until a player chooses, it follows
// the system's language name (LANG on the desktop, the browser's language on the web), and
// --lang names it for one run.
#include <optional>
#include <string>
#include <string_view>

namespace App::Libs {

class Language {
 public:
  enum class Code { English, Japanese };
  static constexpr const char* Key = "Settings.Language";  // "en" or "ja"
  static constexpr const char* CatalogPath = "Text/Locale/ja";
  static constexpr const char* JapaneseFamily = "VL PGothic";

  static Code Current();
  // Every text shows `code` from the next frame on; false, with English kept and the catalog's
  // problem logged, when the catalog cannot be read.
  static bool Set(Code code);
  // Set, and kept as the player's choice.
  static bool Choose(Code code);
  // "ja" or "en"; nullopt for anything else.
  static std::optional<Code> Parse(std::string_view name);
  static const char* Name(Code code);
  // A language name as systems give it ("ja_JP.UTF-8", "ja-JP", "en_GB"): Japanese for ja, else English.
  static Code FromSystemName(std::string_view name);
  // At start-up: `forced` (--lang), else the kept choice, else the system's language `systemName`.
  static void Apply(std::optional<Code> forced, std::string_view systemName);
  // The resource path of a document in the current language: "Text/ja/privacy_policy" for
  // "Text/privacy_policy" in Japanese, when there is one.
  static std::string Document(const std::string& path);
};

}  // namespace App::Libs
