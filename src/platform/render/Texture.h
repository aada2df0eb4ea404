#pragma once
// An RGBA8 image in memory. The GL backend uploads it on first use and again whenever its
// revision changes (glyph atlases grow); the null backend only keeps the pixels.
#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"

class Texture final : public Asset {
 public:
  static constexpr const char* kAssetKind = "texture";

  Texture(int width, int height, std::vector<uint8_t> rgba)
      : _width(width), _height(height), _pixels(std::move(rgba)) {}

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Replaces the pixels (same or new size) and bumps the revision.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_revision;
  }
  uint64_t revision() const { return _revision; }

  // Backend-owned GPU name; 0 until uploaded.
  uint32_t gpuHandle = 0;
  uint64_t uploadedRevision = 0;

 private:
  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  uint64_t _revision = 1;
};
