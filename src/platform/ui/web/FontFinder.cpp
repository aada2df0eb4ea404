// The browser has no fontconfig: the game ships its few fonts in its preloaded files, under
// /fonts (see cmake/WebGame.cmake), and any other family falls back to DejaVu Sans as
// fontconfig's defaults do on the desktop. No slanted faces are shipped: italics are drawn slanted.
#include "platform/ui/FontFinder.h"

#include <filesystem>

namespace {

constexpr const char* kFolder = "/fonts/";

std::string FileFor(const std::string& family, bool bold) {
  if (family == "VL Gothic") return "VL-Gothic-Regular.ttf";
  if (family == "VL PGothic") return "VL-PGothic-Regular.ttf";  // the game's Japanese
  return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

}  // namespace

struct FontFinder::Session {};

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;

std::optional<FontFinder::Found> FontFinder::Find(const std::string& family, bool bold, bool) {
  const std::string file = kFolder + FileFor(family, bold);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return Found{file, 0, true};
}
