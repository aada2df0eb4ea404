#pragma once
// Lays styled runs out in a rectangle (canvas units): lines break at '\n' and, when wrapping, at
// the last space that keeps the line inside the width, or between two characters of which one is
// Japanese (kana, kanji, full-width forms) where the line-breaking rule allows it (or inside a word
// too long for a line, where a mark that may not start a line hangs past the edge instead);
// each line is aligned on its own, the block of lines as a whole; lines that do not fit below
// are dropped when truncating. Spaces at the end of a line do not count towards its alignment.
// A character the named family has no glyph for is drawn in the default family.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

class TextLayout {
 public:
  struct Settings {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1.0f;
    std::string family;
    TextRun::Style base;  // the metrics of empty lines
  };
  struct Glyph {
    const FontFace* face = nullptr;
    int glyph = 0;
    float size = 0.0f;
    glm::vec2 pen{0.0f};  // on the baseline
    glm::vec4 color{1.0f};
    bool slant = false;
  };

  // Between `before` and `after` a line may break without a space: one of them is Japanese, no line
  // would start with 、。」）ー！？ or a small kana, and none would end with 「（.
  static bool CanBreakBetween(char32_t before, char32_t after);

  static TextLayout Build(const std::vector<TextRun>& runs, const Settings& settings, FontLibrary& fonts);

  const std::vector<Glyph>& glyphs() const { return _glyphs; }
  // Lines shown (after truncation).
  int lineCount() const { return _lineCount; }
  // The widest line and the height of all lines.
  glm::vec2 preferredSize() const { return _preferredSize; }

 private:
  struct Item;
  struct Line;
  static std::vector<Item> Measure(const std::vector<TextRun>& runs, const std::string& family, FontLibrary& fonts);
  static std::vector<Line> BreakLines(const std::vector<Item>& items, const Settings& settings);
  static void MeasureLine(Line& line, const std::vector<Item>& items, const Settings& settings, FontLibrary& fonts);
  void Place(const std::vector<Item>& items, const std::vector<Line>& lines, const Settings& settings);

  std::vector<Glyph> _glyphs;
  int _lineCount = 0;
  glm::vec2 _preferredSize{0.0f};
};
