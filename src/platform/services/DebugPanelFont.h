#pragma once
// The debug panel's font, found with fontconfig: a Japanese one (VL Gothic, from fonts-vlgothic)
// for the option names, else DejaVu Sans, whose missing glyphs show as boxes.
#include <optional>
#include <string>
#include <string_view>

namespace DebugPanelFont {

struct Choice {
  std::string file;
  bool japanese;  // whether the font covers Japanese text
};

// The installed font file closest to `family` among those with a glyph for every character of
// `sample` (UTF-8); nullopt when no installed font has them all.
std::optional<std::string> FindCovering(const std::string& family, std::string_view sample);
// VL Gothic or another Japanese font; else DejaVu Sans (logged); nullopt when neither is found.
std::optional<Choice> Choose();

}  // namespace DebugPanelFont
