/*
 * Draws a 64x64 disc on the first call and returns that same texture afterwards; the colour is
 * white throughout and only alpha shapes it.
 */
#include "platform/ui/DiscTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace {
constexpr int kSide = 64;
}

const std::shared_ptr<Texture>& DiscTexture() {
  static const std::shared_ptr<Texture> disc = [] {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide * kSide * 4), 255);
    const float radius = kSide * 0.5f;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
        // The rim fades over one pixel: at distance 31.5 coverage is 1, at 32 it is 0.5, at 32.5
        // it is 0.
        const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        rgba[static_cast<size_t>((y * kSide + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
      }
    }
    return std::make_shared<Texture>(kSide, kSide, std::move(rgba));
  }();
  return disc;
}
