#pragma once
// PNG images in memory as RGBA8, rows top to bottom (stb_image and stb_image_write).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  bool empty() const { return pixels.empty(); }
};

namespace PngFile {

// Larger images are refused before any pixel memory is reserved: wider or taller than kMaxSide,
// or needing more than kMaxDecodeBytes while they decode (about 4096 x 4096 RGBA).
constexpr int kMaxSide = 8192;
constexpr size_t kMaxDecodeBytes = size_t{320} << 20;

// The image, or nothing with the reason in `error` (not a PNG, damaged, too large).
std::optional<RgbaImage> Decode(std::string_view bytes, std::string& error);
std::optional<RgbaImage> Read(const std::string& file, std::string& error);
// The PNG bytes of an image; empty when the image is empty or inconsistent.
std::string Encode(const RgbaImage& image);

}  // namespace PngFile
