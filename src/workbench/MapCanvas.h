#pragma once
// A plan-view picture drawn on the CPU: the ground plane (x right, z up the picture) mapped to
// pixels at a fixed scale, with filled polygons, lines, discs and a small block-letter text, so a
// layout map needs no display or GPU at all.
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/PngFile.h"

class MapCanvas {
 public:
  // The area from `min` to `max` (x, z in metres) at `pixelsPerMeter`, filled with `background`.
  MapCanvas(glm::vec2 min, glm::vec2 max, float pixelsPerMeter, glm::vec4 background);

  // Polygons are convex or simple, their corners given on the ground (x, z).
  void FillPolygon(std::span<const glm::vec2> corners, glm::vec4 color);
  void OutlinePolygon(std::span<const glm::vec2> corners, glm::vec4 color, float widthPixels);
  void Line(glm::vec2 from, glm::vec2 to, glm::vec4 color, float widthPixels);
  void Disc(glm::vec2 center, float radiusMeters, glm::vec4 color);
  // Capitals, digits, space and '-', each `heightPixels` tall, the text's top-left at `at`.
  void Text(glm::vec2 at, std::string_view text, float heightPixels, glm::vec4 color);

  const RgbaImage& image() const { return _image; }

 private:
  glm::vec2 ToPixel(glm::vec2 ground) const;
  void Blend(int x, int y, glm::vec4 color);
  void FillPixelPolygon(std::span<const glm::vec2> pixels, glm::vec4 color);
  void PixelDisc(glm::vec2 center, float radius, glm::vec4 color);

  glm::vec2 _min;
  glm::vec2 _max;
  float _scale;
  RgbaImage _image;
};
