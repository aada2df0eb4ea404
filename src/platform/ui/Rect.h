#pragma once
// An axis-aligned rectangle: its lower-left corner and its size (y up).
#include <algorithm>
#include <glm/vec2.hpp>

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  // A rectangle of negative size (a mirrored layout) still contains the points between its edges.
  bool Contains(glm::vec2 p) const {
    return p.x >= std::min(x, x + width) && p.x <= std::max(x, x + width) && p.y >= std::min(y, y + height) &&
           p.y <= std::max(y, y + height);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};
