#include "platform/services/DebugPanelFont.h"

#include <fontconfig/fontconfig.h>

namespace DebugPanelFont {
namespace {

// Adds the sample's characters to `set`; false when it is not valid UTF-8.
bool AddCharacters(FcCharSet* set, std::string_view sample) {
  const auto* bytes = reinterpret_cast<const FcChar8*>(sample.data());
  int left = static_cast<int>(sample.size());
  while (left > 0) {
    FcChar32 character = 0;
    const int used = FcUtf8ToUcs4(bytes, &character, left);
    if (used <= 0) return false;
    FcCharSetAddChar(set, character);
    bytes += used;
    left -= used;
  }
  return true;
}

std::optional<std::string> MatchFile(FcConfig* config, FcPattern* pattern, const FcCharSet* required) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<std::string> file;
  FcCharSet* covered = nullptr;
  FcChar8* path = nullptr;
  // The match is only the nearest font: check that it really has every glyph.
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
      FcCharSetIsSubset(required, covered) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  return file;
}

}  // namespace

// A configuration of its own, released afterwards: the panel looks its font up once, and the
// process-wide one would stay allocated until exit.
std::optional<std::string> FindCovering(const std::string& family, std::string_view sample) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  FcCharSet* required = FcCharSetCreate();
  FcPattern* pattern = FcPatternCreate();
  std::optional<std::string> file;
  if (AddCharacters(required, sample)) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddCharSet(pattern, FC_CHARSET, required);
    file = MatchFile(config, pattern, required);
  }
  FcPatternDestroy(pattern);
  FcCharSetDestroy(required);
  FcConfigDestroy(config);
  return file;
}

}  // namespace DebugPanelFont
