/*
 * Turns shapes given in ground metres into blended pixels of an RGBA image. ToPixel converts
 * positions, and what is drawn ends in Blend, which alone writes pixels and drops those off the
 * picture. Lines, outlines and letter blocks are reduced to polygons for FillPixelPolygon, while
 * discs test distances instead. Nothing is kept but the pixels, so a later call paints over an
 * earlier one and the caller's order decides what lies on top.
 */
#include "workbench/MapCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace {

// 3 x 5 block letters, a row of three bits per entry, top row first.
using Glyph = std::array<uint8_t, 5>;

// Small letters share the capitals' shapes. A character without a shape gives an empty glyph,
// which Text still advances past, so it reads as a space.
Glyph GlyphOf(char c) {
  static constexpr Glyph kLetters[26] = {
      {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
      {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
      {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
      {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
      {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
  static constexpr Glyph kDigits[10] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
                                        {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 6, 5, 2}, {7, 1, 2, 2, 2},
                                        {2, 5, 2, 5, 2}, {2, 5, 3, 1, 6}};
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c == '-') return {0, 0, 7, 0, 0};
  return {0, 0, 0, 0, 0};
}

// Even-odd test: each edge crossed to the right of the point flips the answer, so concave outlines
// work too. An edge counts only if its ends lie on different sides of the point's height, which
// also keeps the division from meeting b.y == a.y. An empty polygon never enters the loop, so the
// wrapped index j goes unused.
bool Inside(std::span<const glm::vec2> polygon, glm::vec2 point) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec2 a = polygon[i], b = polygon[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

MapCanvas::MapCanvas(glm::vec2 min, glm::vec2 max, float pixelsPerMeter, glm::vec4 background)
    : _min(min), _max(max), _scale(pixelsPerMeter) {
  // Rounded up so a partly covered last pixel is kept: 10.25 m at 10 pixels per metre gives 103.
  // The scale does not follow the clamp, so an area too large for the limit loses its right and
  // bottom parts instead of shrinking.
  _image.width = std::clamp(static_cast<int>(std::ceil((max.x - min.x) * pixelsPerMeter)), 1, PngFile::kMaxSide);
  _image.height = std::clamp(static_cast<int>(std::ceil((max.y - min.y) * pixelsPerMeter)), 1, PngFile::kMaxSide);
  _image.pixels.resize(static_cast<size_t>(_image.width) * _image.height * 4);
  for (int y = 0; y < _image.height; ++y) {
    // Alpha is forced to 1 so that Blend replaces the zeroed pixels entirely, whatever alpha the
    // background came with.
    for (int x = 0; x < _image.width; ++x) Blend(x, y, glm::vec4(glm::vec3(background), 1.0f));
  }
}

// Image rows run downwards, so y is measured from the top edge. With min (0, 0), max (10, 20) and
// scale 10, ground (3, 18) lands on pixel (30, 20).
glm::vec2 MapCanvas::ToPixel(glm::vec2 ground) const {
  return {(ground.x - _min.x) * _scale, (_max.y - ground.y) * _scale};
}

void MapCanvas::Blend(int x, int y, glm::vec4 color) {
  // PixelDisc does not clip its own box and relies on this check.
  if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return;
  uint8_t* pixel = &_image.pixels[(static_cast<size_t>(y) * _image.width + x) * 4];
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  for (int c = 0; c < 3; ++c) {
    // White at alpha 0.5 over a channel of 100 gives 50 + 127.5, stored as 178.
    const float mixed = pixel[c] * (1.0f - a) + std::clamp(color[c], 0.0f, 1.0f) * 255.0f * a;
    pixel[c] = static_cast<uint8_t>(std::lround(mixed));
  }
  pixel[3] = 255;
}

void MapCanvas::FillPixelPolygon(std::span<const glm::vec2> pixels, glm::vec4 color) {
  if (pixels.size() < 3) return;
  glm::vec2 low = pixels[0], high = pixels[0];
  for (const glm::vec2 p : pixels) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The box is cut to the picture so that a polygon reaching far outside costs no time there.
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x))), x1 = std::min(_image.width - 1, static_cast<int>(std::ceil(high.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y))), y1 = std::min(_image.height - 1, static_cast<int>(std::ceil(high.y)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // A pixel belongs to the shape if its centre does, so a shape thinner than a pixel can miss
      // some centres and show gaps.
      if (Inside(pixels, glm::vec2(x + 0.5f, y + 0.5f))) Blend(x, y, color);
    }
  }
}

void MapCanvas::FillPolygon(std::span<const glm::vec2> corners, glm::vec4 color) {
  std::vector<glm::vec2> pixels;
  pixels.reserve(corners.size());
  for (const glm::vec2 corner : corners) pixels.push_back(ToPixel(corner));
  FillPixelPolygon(pixels, color);
}

void MapCanvas::OutlinePolygon(std::span<const glm::vec2> corners, glm::vec4 color, float widthPixels) {
  // The modulo joins the last corner to the first. The sides are separate lines that overlap at
  // the corners, so a translucent outline is stronger there.
  for (size_t i = 0; i < corners.size(); ++i) Line(corners[i], corners[(i + 1) % corners.size()], color, widthPixels);
}

void MapCanvas::Line(glm::vec2 from, glm::vec2 to, glm::vec4 color, float widthPixels) {
  const glm::vec2 a = ToPixel(from), b = ToPixel(to);
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  // Ends that fall together have no direction, and dividing by their length would give invalid
  // corners.
  if (length < 1e-3f) return;
  // Half the width at right angles to the line: from pixel (0, 0) to (10, 0) at width 4 it is (0,
  // 2), so the quad spans y -2 to 2.
  const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (widthPixels * 0.5f);
  const std::array<glm::vec2, 4> quad{a - side, b - side, b + side, a + side};
  FillPixelPolygon(quad, color);
}

void MapCanvas::PixelDisc(glm::vec2 center, float radius, glm::vec4 color) {
  const int x0 = static_cast<int>(std::floor(center.x - radius)), x1 = static_cast<int>(std::ceil(center.x + radius));
  const int y0 = static_cast<int>(std::floor(center.y - radius)), y1 = static_cast<int>(std::ceil(center.y + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center) <= radius) Blend(x, y, color);
    }
  }
}

void MapCanvas::Disc(glm::vec2 center, float radiusMeters, glm::vec4 color) {
  // At least one pixel of radius, so a small thing stays visible at a low scale.
  PixelDisc(ToPixel(center), std::max(1.0f, radiusMeters * _scale), color);
}

void MapCanvas::Text(glm::vec2 at, std::string_view text, float heightPixels, glm::vec4 color) {
  // Whole-pixel cells keep the letters even, so the real height is a multiple of five: 12 asked
  // for gives cells of 2 and letters 10 tall.
  const float cell = std::max(1.0f, std::round(heightPixels / 5.0f));
  glm::vec2 origin = ToPixel(at);
  for (const char c : text) {
    const Glyph glyph = GlyphOf(c);
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        // The highest of the three bits is the left column, so a row of 6 fills columns 0 and 1.
        if (!(glyph[row] & (4 >> column))) continue;
        const glm::vec2 corner = origin + glm::vec2(column, row) * cell;
        const std::array<glm::vec2, 4> block{corner, corner + glm::vec2(cell, 0), corner + glm::vec2(cell), corner + glm::vec2(0, cell)};
        FillPixelPolygon(block, color);
      }
    }
    // Three columns and one empty one between letters.
    origin.x += cell * 4.0f;
  }
}
