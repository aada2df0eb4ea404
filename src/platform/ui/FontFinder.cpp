/*
 * Asks fontconfig for the installed font closest to a family, weight and slant, and reports its
 * file, its face index and whether it is upright. The session is opened at the first lookup and
 * reused by later ones.
 */
#include "platform/ui/FontFinder.h"

#include <fontconfig/fontconfig.h>

// A configuration of our own, released with the finder (the process-wide default never is).
struct FontFinder::Session {
  FcConfig* config = FcInitLoadConfigAndFonts();
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (config) FcConfigDestroy(config);
  }
};

FontFinder::FontFinder() = default;
// Defined here because destroying the unique_ptr needs Session to be a complete type.
FontFinder::~FontFinder() = default;

std::optional<FontFinder::Found> FontFinder::Find(const std::string& family, bool bold, bool italic) {
  if (!_session) _session = std::make_unique<Session>();
  FcConfig* config = _session->config;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must come before the match: the first applies the configuration's rules,
  // such as family aliases, and the second fills in the properties still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = config ? FcFontMatch(config, pattern, &result) : nullptr;
  FcPatternDestroy(pattern);
  std::optional<Found> found;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    int index = 0;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // The path belongs to the match pattern, so it is copied into Found before that pattern is
    // destroyed.
    found = Found{reinterpret_cast<const char*>(file), index, slant == FC_SLANT_ROMAN};
  }
  if (match) FcPatternDestroy(match);
  return found;
}
