#pragma once
// The fonts, found by family and style (FontFinder: DejaVu Sans from the Debian font packages),
// read once, and the glyph atlas they share. A requested italic that only has an
// upright face is drawn slanted.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/FontFinder.h"
#include "platform/ui/GlyphAtlas.h"

class FontFace;

class FontLibrary {
 public:
  static constexpr const char* kDefaultFamily = "DejaVu Sans";

  struct Resolved {
    const FontFace* face = nullptr;  // null: no usable font (reported once)
    bool slant = false;
  };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  Resolved Resolve(const std::string& family, bool bold, bool italic);
  GlyphAtlas& atlas() { return _atlas; }

 private:
  Resolved Match(const std::string& family, bool bold, bool italic);
  const FontFace* Open(const std::string& file, int index);

  FontFinder _finder;
  std::map<std::tuple<std::string, bool, bool>, Resolved> _resolved;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> _faces;
  GlyphAtlas _atlas;
};
