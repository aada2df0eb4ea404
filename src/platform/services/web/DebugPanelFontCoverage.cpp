// In the browser the fonts are the few shipped with the game (FontFinder): a font covers the
// sample when it has a glyph for each of its characters.
#include <string>

#include "platform/services/DebugPanelFont.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/FontFinder.h"
#include "platform/ui/Utf8.h"

namespace DebugPanelFont {

std::optional<std::string> FindCovering(const std::string& family, std::string_view sample) {
  const std::u32string characters = Utf8::Decode(sample);
  // Decoding turns a malformed sequence into U+FFFD; a sample that did not hold one is not UTF-8.
  const bool malformed = characters.find(U'\uFFFD') != std::u32string::npos &&
                         sample.find("\xEF\xBF\xBD") == std::string_view::npos;
  const std::optional<FontFinder::Found> found = FontFinder().Find(family, false, false);
  if (malformed || !found) return std::nullopt;
  std::string error;
  const std::unique_ptr<FontFace> face = FontFace::Load(found->file, found->index, error);
  if (!face) return std::nullopt;
  for (const char32_t c : characters)
    if (face->GlyphIndex(c) == 0) return std::nullopt;
  return found->file;
}

}  // namespace DebugPanelFont
