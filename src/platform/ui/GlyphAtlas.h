#pragma once
// The glyphs of every text, rasterised once per face and pixel size into one texture whose alpha
// is coverage, so all texts draw from one texture. Rows of glyphs fill it from the top; when it
// is full it grows taller, which moves every glyph's texture coordinates: generation() counts
// those moves so texts know to rebuild. New pixels reach the texture at Commit.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

class FontFace;
class Texture;

class GlyphAtlas {
 public:
  struct Glyph {
    Rect box;  // pixels, relative to the pen on the baseline, y up; empty for blank glyphs
    glm::vec2 uvBottomLeft{0.0f};
    glm::vec2 uvTopRight{0.0f};
    int x = 0;  // texel position of its top-left corner
    int y = 0;
  };
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;

  GlyphAtlas();
  // Null when the atlas is full (reported once).
  const Glyph* Find(const FontFace& face, int glyph, int pixelSize);
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  uint64_t generation() const { return _generation; }
  void Commit();

 private:
  bool Reserve(int width, int height, int& x, int& y);
  void Grow();
  void SetUvs(Glyph& glyph) const;

  int _height = 256;
  std::map<std::tuple<const FontFace*, int, int>, Glyph> _glyphs;
  std::vector<uint8_t> _pixels;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  bool _changed = false;
  bool _fullReported = false;
  uint64_t _generation = 1;
  std::shared_ptr<Texture> _texture;
};
