/*
 * Resolves a requested style to a loaded face through two caches. Resolve remembers the answer for
 * each family and style, Match asks the finder on a miss, and Open keeps one face per file and
 * index, so styles that lead to the same file share it. The faces stay owned by the library, which
 * hands out plain pointers.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Debug.h"
#include "platform/ui/FontFace.h"

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary::Resolved FontLibrary::Resolve(const std::string& family, bool bold, bool italic) {
  const auto key = std::make_tuple(family, bold, italic);
  if (const auto found = _resolved.find(key); found != _resolved.end()) return found->second;
  const Resolved resolved = Match(family.empty() ? kDefaultFamily : family, bold, italic);
  // A failed match is stored too, so its error is logged once for each family and style.
  _resolved.emplace(key, resolved);
  return resolved;
}

FontLibrary::Resolved FontLibrary::Match(const std::string& family, bool bold, bool italic) {
  Resolved resolved;
  const std::optional<FontFinder::Found> found = _finder.Find(family, bold, italic);
  if (!found) {
    Debug::LogError("No font is installed for '" + family + "'; its texts are not drawn");
    return resolved;
  }
  resolved.face = Open(found->file, found->index);
  resolved.slant = italic && found->upright;
  return resolved;
}

const FontFace* FontLibrary::Open(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  if (const auto found = _faces.find(key); found != _faces.end()) return found->second.get();
  std::string error;
  std::unique_ptr<FontFace> face = FontFace::Load(file, index, error);
  if (!face) Debug::LogError("Font " + file + " cannot be used: " + error + "; its texts are not drawn");
  // A null face is kept as well, so an unusable file is not read again.
  return _faces.emplace(key, std::move(face)).first->second.get();
}
