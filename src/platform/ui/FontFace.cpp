/*
 * Reads a font file into memory and answers questions about its glyphs through stb_truetype. Load
 * is the one way to get a face, so an existing one has been initialised successfully. Measurements
 * come back in font units and are multiplied by ScaleForSize, whereas Rasterize applies that scale
 * itself and returns pixels.
 */
#include "platform/ui/FontFace.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>

std::unique_ptr<FontFace> FontFace::Load(const std::string& file, int index, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file;
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  // stb_truetype keeps a pointer to these bytes instead of copying them, so they must stay
  // unchanged as long as _info is used.
  face->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  face->_info = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(face->_data.data(), index);
  if (face->_data.empty() || offset < 0 || !stbtt_InitFont(face->_info.get(), face->_data.data(), offset)) {
    error = file + " is not a TrueType or OpenType font";
    return nullptr;
  }
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(face->_info.get(), &ascent, &descent, &lineGap);
  face->_ascent = static_cast<float>(ascent);
  face->_descent = static_cast<float>(descent);
  face->_lineGap = static_cast<float>(lineGap);
  return face;
}

// Defined here because destroying _info needs the complete stbtt_fontinfo, which the header only
// declares.
FontFace::~FontFace() = default;

// With 2048 units to the em, size 32 gives 1/64, so an advance of 1024 units becomes 16.
float FontFace::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(_info.get(), size); }

// Gives 0, the missing-glyph shape, for a character the face lacks.
int FontFace::GlyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codepoint));
}

float FontFace::Advance(int glyph) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(_info.get(), glyph, &advance, &bearing);
  return static_cast<float>(advance);
}

float FontFace::Kerning(int left, int right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(_info.get(), left, right));
}

FontFace::Bitmap FontFace::Rasterize(int glyph, int pixelSize) const {
  Bitmap bitmap;
  // A blank such as a space keeps width 0, which callers take as nothing to draw.
  if (stbtt_IsGlyphEmpty(_info.get(), glyph)) return bitmap;
  const float scale = ScaleForSize(static_cast<float>(pixelSize));
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  // The box's y grows downwards from the baseline: y0 = -20 and y1 = 5 give height 25 and top 20.
  stbtt_GetGlyphBitmapBox(_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return bitmap;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  bitmap.left = x0;
  bitmap.top = -y0;
  bitmap.coverage.assign(static_cast<size_t>(bitmap.width * bitmap.height), 0);
  stbtt_MakeGlyphBitmap(_info.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}
