/*
 * Finds a font face for a family and style and keeps what it finds. Resolve remembers the answer
 * per request, Match asks fontconfig for the nearest installed font, and Open loads each file and
 * index once. Requests that end at the same file therefore share one FontFace, whose address also
 * identifies it in the glyph atlas.
 */
#include "platform/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/Debug.h"
#include "platform/ui/FontFace.h"

// A configuration of our own, released with the library (the process-wide default never is).
struct FontconfigSession {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FontconfigSession() = default;
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
  ~FontconfigSession() {
    if (config) FcConfigDestroy(config);
  }
};

// Constructor and destructor are defined here, where the types held by the unique_ptr members are
// complete.
FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary::Resolved FontLibrary::Resolve(const std::string& family, bool bold, bool italic) {
  const auto key = std::make_tuple(family, bold, italic);
  if (const auto found = _resolved.find(key); found != _resolved.end()) return found->second;
  const Resolved resolved = Match(family.empty() ? kDefaultFamily : family, bold, italic);
  // Failures are stored too, so a missing font is looked up and logged once per family and style
  // rather than for each text.
  _resolved.emplace(key, resolved);
  return resolved;
}

FontLibrary::Resolved FontLibrary::Match(const std::string& family, bool bold, bool italic) {
  if (!_fontconfig) _fontconfig = std::make_unique<FontconfigSession>();
  FcConfig* config = _fontconfig->config;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // whatever is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // This is a nearest match, so an unknown family usually yields some other font instead of an
  // error.
  FcPattern* match = config ? FcFontMatch(config, pattern, &result) : nullptr;
  FcPatternDestroy(pattern);
  Resolved resolved;
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    Debug::LogError("No font is installed for '" + family + "'; its texts are not drawn");
  } else {
    int index = 0;
    // Stays upright if the match does not state its slant.
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // `file` points into the match, so it has to be used before the match is destroyed below.
    resolved.face = Open(reinterpret_cast<const char*>(file), index);
    // Slanting is asked for only when the found face is upright; a true italic or oblique would
    // otherwise lean twice.
    resolved.slant = italic && slant == FC_SLANT_ROMAN;
  }
  if (match) FcPatternDestroy(match);
  return resolved;
}

const FontFace* FontLibrary::Open(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  if (const auto found = _faces.find(key); found != _faces.end()) return found->second.get();
  std::string error;
  std::unique_ptr<FontFace> face = FontFace::Load(file, index, error);
  if (!face) Debug::LogError("Font " + file + " cannot be used: " + error + "; its texts are not drawn");
  // A null face is stored as well, so an unusable file is not read again. Entries are not removed,
  // so the pointers stay valid as long as the library.
  return _faces.emplace(key, std::move(face)).first->second.get();
}
