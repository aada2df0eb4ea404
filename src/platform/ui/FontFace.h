#pragma once
// One font file read into memory, measured and rasterised with stb_truetype. Metrics are in font
// units; ScaleForSize turns them into units of a font size (the em).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

class FontFace {
 public:
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // offset of its left column from the pen, in pixels
    int top = 0;   // offset of its top row above the baseline, in pixels
    std::vector<uint8_t> coverage;
  };

  // The face at `index` in the file; null with the reason in `error` when it cannot be used.
  static std::unique_ptr<FontFace> Load(const std::string& file, int index, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  float ScaleForSize(float size) const;
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }  // negative, below the baseline
  float lineGap() const { return _lineGap; }
  int GlyphIndex(char32_t codepoint) const;
  float Advance(int glyph) const;
  float Kerning(int left, int right) const;
  Bitmap Rasterize(int glyph, int pixelSize) const;

 private:
  FontFace() = default;
  std::vector<unsigned char> _data;
  std::unique_ptr<stbtt_fontinfo> _info;
  float _ascent = 0.0f;
  float _descent = 0.0f;
  float _lineGap = 0.0f;
};
