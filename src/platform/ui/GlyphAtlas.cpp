/*
 * Packs rasterised glyphs into rows, called shelves, of one growing pixel array and copies that to
 * a texture. Find returns a stored glyph or rasterises it, reserves room and writes its coverage;
 * Reserve may call Grow, which recomputes the coordinates of the glyphs already stored. Drawing
 * needs a Commit after the last Find, and coordinates copied out earlier are stale once the
 * generation has changed.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontFace.h"

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of each other's filtering

// White with zero alpha: glyphs then only write alpha, and filtering at their edges blends in no
// dark colour.
std::vector<uint8_t> BlankRows(int rows) {
  std::vector<uint8_t> pixels(static_cast<size_t>(GlyphAtlas::kWidth) * static_cast<size_t>(rows) * 4, 255);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  return pixels;
}
}  // namespace

// Relies on the declaration order in the class: _height, then _pixels, then _texture.
GlyphAtlas::GlyphAtlas() : _pixels(BlankRows(_height)), _texture(std::make_shared<Texture>(kWidth, _height, _pixels)) {}

// Map entries do not move, so a returned pointer stays valid, though Grow changes the coordinates
// behind it. Blank glyphs are stored with an empty box; a glyph that found no room is not stored.
const GlyphAtlas::Glyph* GlyphAtlas::Find(const FontFace& face, int glyph, int pixelSize) {
  const auto key = std::make_tuple(&face, glyph, pixelSize);
  if (const auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;
  const FontFace::Bitmap bitmap = face.Rasterize(glyph, pixelSize);
  Glyph entry;
  if (bitmap.width > 0) {
    int x = 0;
    int y = 0;
    // A 10x12 bitmap reserves 12x14 texels and starts one texel in from the corner.
    if (!Reserve(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, x, y)) {
      if (!_fullReported) Debug::LogError("The glyph atlas is full; further new glyphs are not drawn");
      _fullReported = true;
      return nullptr;
    }
    entry.x = x + kPadding;
    entry.y = y + kPadding;
    for (int row = 0; row < bitmap.height; ++row) {
      for (int col = 0; col < bitmap.width; ++col) {
        const size_t texel = static_cast<size_t>((entry.y + row) * kWidth + entry.x + col);
        _pixels[texel * 4 + 3] = bitmap.coverage[static_cast<size_t>(row * bitmap.width + col)];
      }
    }
    // The box starts at its bottom edge: top 20 with height 25 puts it at -5, below the baseline.
    entry.box = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height),
                 static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    SetUvs(entry);
    _changed = true;
  }
  return &_glyphs.emplace(key, entry).first->second;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
  if (width > kWidth || height > kMaxHeight) return false;
  // At _shelfX 1000 a width of 30 would pass 1024, so a new shelf starts below the tallest glyph
  // of this one.
  if (_shelfX + width > kWidth) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  // Repeats because one doubling may not be enough for a tall glyph.
  while (_shelfY + height > _height) {
    if (_height * 2 > kMaxHeight) return false;
    Grow();
  }
  x = _shelfX;
  y = _shelfY;
  _shelfX += width;
  _shelfHeight = std::max(_shelfHeight, height);
  return true;
}

// New rows go below the old ones, so texel positions stay and only texture coordinates move.
void GlyphAtlas::Grow() {
  const std::vector<uint8_t> added = BlankRows(_height);
  _pixels.insert(_pixels.end(), added.begin(), added.end());
  _height *= 2;
  // Coordinates are fractions of the height: a glyph at y 64 goes from 0.25 to 0.125 when 256 rows
  // become 512.
  for (auto& [key, glyph] : _glyphs) SetUvs(glyph);
  ++_generation;
  _changed = true;
}

void GlyphAtlas::SetUvs(Glyph& glyph) const {
  const float w = static_cast<float>(kWidth);
  const float h = static_cast<float>(_height);
  // Rows are stored top first, so the bottom edge has the larger v.
  glyph.uvBottomLeft = {static_cast<float>(glyph.x) / w, (static_cast<float>(glyph.y) + glyph.box.height) / h};
  glyph.uvTopRight = {(static_cast<float>(glyph.x) + glyph.box.width) / w, static_cast<float>(glyph.y) / h};
}

// Uploads the whole array, so many new glyphs share one upload and an unchanged atlas costs
// nothing.
void GlyphAtlas::Commit() {
  if (!_changed) return;
  _texture->SetPixels(kWidth, _height, _pixels);
  _changed = false;
}
