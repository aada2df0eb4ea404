/*
 * Works out two placements in whole pixels from sizes alone, with no state kept.
 */
#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace WindowFit {

Area Place(int width, int height, const Area& usable) {
  if (usable.width <= 0 || usable.height <= 0 || width <= 0 || height <= 0) return {usable.x, usable.y, width, height};
  // The leading 1.0 forbids enlarging: 1000 x 2000 in a usable 1000 x 1000 scales by 0.5 to 500 x
  // 1000, at x offset 250.
  const double scale = std::min({1.0, static_cast<double>(usable.width) / width, static_cast<double>(usable.height) / height});
  const int w = std::max(1, static_cast<int>(std::floor(width * scale)));
  const int h = std::max(1, static_cast<int>(std::floor(height * scale)));
  return {usable.x + (usable.width - w) / 2, usable.y + (usable.height - h) / 2, w, h};
}

Area GameArea(int width, int height) {
  if (width <= height) return {0, 0, width, height};
  // 1920 x 1080 gives 607.5, rounded to 608, so x is 656.
  const int column = std::clamp(static_cast<int>(std::lround(height * 9.0 / 16.0)), 1, width);
  return {(width - column) / 2, 0, column, height};
}

}  // namespace WindowFit
