#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace PngFile {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The context is the string that Encode passed in; appending works however many pieces the writer
// delivers.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// What the decoder holds at its peak for an image, from its header alone: the inflated rows, the
// image in its own sample size, that image widened to RGBA, and the RGBA8 result.
size_t DecodeBytes(int width, int height, int channels, bool sixteenBit) {
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t sampleBytes = sixteenBit ? 2 : 1;
  // Each PNG row starts with one filter byte ahead of its samples, hence the 1.
  const size_t rows = static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * channels * sampleBytes);
  // An 8-bit RGBA image of 4096 x 4096 takes about 64 + 128 + 64 = 256 MiB and passes; in 16 bits
  // it takes about 128 + 256 + 64 = 448 MiB and is refused.
  return rows + 2 * pixels * 4 * sampleBytes + pixels * 4;
}

uint32_t BigEndian(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// Every chunk up to IEND has to lie inside the bytes: the decoder reserves the length a chunk
// claims before it reads the chunk, so a few bytes could otherwise make it ask for 2 GiB.
std::optional<std::string> ChunkProblem(std::string_view bytes) {
  constexpr size_t kFrame = 12;  // length, type and CRC
  for (size_t at = sizeof(kSignature);;) {
    if (bytes.size() - at < kFrame) return "is a damaged PNG (cut short before its end chunk)";
    const uint32_t length = BigEndian(bytes.data() + at);
    if (length > bytes.size() - at - kFrame) {
      return "is a damaged PNG (a chunk claims " + std::to_string(length) + " bytes, more than the file holds)";
    }
    const std::string_view type = bytes.substr(at + 4, 4);
    at += kFrame + length;
    if (type == "IEND") return std::nullopt;
  }
}

}  // namespace

std::optional<RgbaImage> Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    error = "is not a PNG file (its first bytes are not the PNG signature)";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("is a damaged PNG (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
            std::to_string(kMaxSide) + " per side is accepted";
    return std::nullopt;
  }
  if (const size_t needed = DecodeBytes(width, height, channels, stbi_is_16_bit_from_memory(data, length)); needed > kMaxDecodeBytes) {
    error = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; decoding it would take " +
            std::to_string(needed >> 20) + " MiB, more than the " + std::to_string(kMaxDecodeBytes >> 20) +
            " MiB an image may take";
    return std::nullopt;
  }
  if (auto problem = ChunkProblem(bytes)) {
    error = std::move(*problem);
    return std::nullopt;
  }
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                          stbi_image_free);
  if (!pixels) {
    error = std::string("is a damaged PNG, cut short or corrupt (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  RgbaImage image{width, height, {}};
  image.pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return image;
}

std::optional<RgbaImage> Read(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();  // an empty file sets failbit here; Decode then says it is no PNG
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return Decode(bytes.str(), error);
}

std::string Encode(const RgbaImage& image) {
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) return {};
  std::string bytes;
  // The last argument is the distance in bytes between rows, which are packed without padding.
  if (!stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    return {};
  }
  return bytes;
}

}  // namespace PngFile
