/*
 * Places styled text in a rectangle in passes: Measure turns the runs into one flat list of items
 * with font metrics, BreakLines cuts that list into index ranges, MeasureLine gives each range its
 * width and height, and Place aligns the lines and emits glyphs at their baselines. The order
 * matters, as each pass reads what the one before filled in. Lines hold only indices into the item
 * list, so the list must stay unchanged until Place is done.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/ui/FontFace.h"

struct TextLayout::Item {
  char32_t codepoint = 0;
  FontLibrary::Resolved font;
  int glyph = 0;
  float size = 0.0f;
  glm::vec4 color{1.0f};
  float kern = 0.0f;  // with the item before it, when both share face and size
  float advance = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;  // below the baseline, positive
  float gap = 0.0f;
};

struct TextLayout::Line {
  size_t begin = 0;
  size_t end = 0;  // one past its last item
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
};

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Covers full-width punctuation as well as kana and kanji, so the signs tested by StartsNoLine and
// EndsNoLine also count as Japanese.
bool IsJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool StartsNoLine(char32_t c) {
  static constexpr std::u32string_view kNoStart = U"、。」）ー！？ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
  return kNoStart.find(c) != std::u32string_view::npos;
}

bool EndsNoLine(char32_t c) { return c == U'「' || c == U'（'; }

void SetVerticalMetrics(float& ascent, float& descent, float& gap, const FontFace* face, float size) {
  const float scale = face ? face->ScaleForSize(size) : 0.0f;
  ascent = face ? face->ascent() * scale : 0.0f;
  // The face's descent is negated to give a positive depth, so that line height is a plain sum.
  // Without a face all three metrics are zero.
  descent = face ? -face->descent() * scale : 0.0f;
  gap = face ? face->lineGap() * scale : 0.0f;
}

}  // namespace

// Covers only breaks that consume no character; spaces and line breaks are handled by BreakLines
// itself. One Japanese neighbour is enough: a Latin letter before a kanji may break, but a letter
// before a closing bracket may not.
bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(before) || IsSpace(after) || before == U'\n' || after == U'\n') return false;
  if (!IsJapanese(before) && !IsJapanese(after)) return false;
  return !StartsNoLine(after) && !EndsNoLine(before);
}

std::vector<TextLayout::Item> TextLayout::Measure(const std::vector<TextRun>& runs, const std::string& family,
                                                  FontLibrary& fonts) {
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    const FontLibrary::Resolved chosen = fonts.Resolve(family, run.style.bold, run.style.italic);
    for (const char32_t c : run.text) {
      // A sign the chosen font lacks (the gear in a Japanese font) comes from the default font.
      FontLibrary::Resolved font = chosen;
      // Glyph 0 means the face lacks the character. An empty family already resolves to the
      // default font, so it needs no second look. If the default lacks the sign too, the chosen
      // font stays.
      if (font.face && c != U'\n' && !family.empty() && font.face->GlyphIndex(c) == 0) {
        const FontLibrary::Resolved fallback = fonts.Resolve("", run.style.bold, run.style.italic);
        if (fallback.face && fallback.face->GlyphIndex(c) != 0) font = fallback;
      }
      const float scale = font.face ? font.face->ScaleForSize(run.style.size) : 0.0f;
      Item item;
      item.codepoint = c;
      item.font = font;
      item.size = run.style.size;
      item.color = run.style.color;
      SetVerticalMetrics(item.ascent, item.descent, item.gap, font.face, run.style.size);
      // A line break keeps its vertical metrics, which an empty line needs later, but has no glyph
      // or advance. A tab is measured as one space.
      if (font.face && c != U'\n') {
        item.glyph = font.face->GlyphIndex(c == U'\t' ? U' ' : c);
        item.advance = font.face->Advance(item.glyph) * scale;
        const Item* before = items.empty() ? nullptr : &items.back();
        if (before && before->font.face == font.face && before->size == item.size) {
          item.kern = font.face->Kerning(before->glyph, item.glyph) * scale;
        }
      }
      items.push_back(item);
    }
  }
  return items;
}

// Greedy wrapping: items are added until one would cross the width, then the line closes at the
// latest allowed place and scanning resumes from there. With width 10 and advances of 3, "ab cd"
// reaches 9 after the space; "c" would make 12, so the line closes as "ab" and the next starts at
// "c".
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::vector<Item>& items, const Settings& settings) {
  // The small margin keeps rounding errors from wrapping a line that exactly fills the width.
  const float width = std::abs(settings.rect.width) + 1e-3f;
  std::vector<Line> lines;
  size_t begin = 0;
  size_t lastSpace = SIZE_MAX;
  size_t lastBreak = SIZE_MAX;  // a break before this item, without a space
  float pen = 0.0f;
  size_t i = 0;
  const auto close = [&](size_t end, size_t next) {
    lines.push_back({begin, end});
    // Moving i back to the start of the new line measures again the items carried over from the
    // closed one.
    begin = i = next;
    lastSpace = lastBreak = SIZE_MAX;
    pen = 0.0f;
  };
  while (i < items.size()) {
    const Item& item = items[i];
    if (item.codepoint == U'\n') {
      close(i, i + 1);
      continue;
    }
    const float step = (i > begin ? item.kern : 0.0f) + item.advance;
    if (i > begin && CanBreakBetween(items[i - 1].codepoint, item.codepoint)) lastBreak = i;
    // The first item of a line is accepted even when too wide, so each line takes at least one
    // item and the loop ends. Spaces may run past the edge, since MeasureLine leaves trailing ones
    // out of the width.
    if (settings.wrap && i > begin && !IsSpace(item.codepoint) && pen + step > width) {
      // A space at the very start of the line is no use as a break, as it would leave an empty
      // line.
      const bool atSpace = lastSpace != SIZE_MAX && lastSpace > begin;
      const bool atBreak = lastBreak != SIZE_MAX && lastBreak > begin;
      if (atBreak && (!atSpace || lastBreak > lastSpace)) {
        close(lastBreak, lastBreak);
      } else if (atSpace) {
        // The space at the break belongs to neither line, whereas a break between Japanese signs
        // drops nothing.
        close(lastSpace, lastSpace + 1);
      } else if (StartsNoLine(item.codepoint)) {
        pen += step;  // hangs past the edge rather than start the next line
        ++i;
      } else {
        // No break was found, so a word wider than the rectangle is split before this item.
        close(i, i);
      }
      continue;
    }
    if (IsSpace(item.codepoint)) lastSpace = i;
    pen += step;
    ++i;
  }
  // Added even when empty, so an empty text has one line and a text ending in a line break has a
  // last blank one.
  lines.push_back({begin, items.size()});
  return lines;
}

void TextLayout::MeasureLine(Line& line, const std::vector<Item>& items, const Settings& settings, FontLibrary& fonts) {
  float ascent = 0.0f;
  float descent = 0.0f;
  float gap = 0.0f;
  if (line.begin == line.end) {
    // An empty line takes the metrics of its line break, or of the base style after the last one.
    if (line.end < items.size()) {
      ascent = items[line.end].ascent;
      descent = items[line.end].descent;
      gap = items[line.end].gap;
    } else {
      const auto font = fonts.Resolve(settings.family, settings.base.bold, settings.base.italic);
      SetVerticalMetrics(ascent, descent, gap, font.face, settings.base.size);
    }
  }
  // One past the last item that is not a space, so trailing spaces don't push centred or
  // right-aligned text aside. A line of spaces alone has width 0.
  size_t lastVisible = line.begin;
  for (size_t i = line.begin; i < line.end; ++i) {
    ascent = std::max(ascent, items[i].ascent);
    descent = std::max(descent, items[i].descent);
    gap = std::max(gap, items[i].gap);
    if (!IsSpace(items[i].codepoint)) lastVisible = i + 1;
  }
  line.width = 0.0f;
  for (size_t i = line.begin; i < lastVisible; ++i) line.width += (i > line.begin ? items[i].kern : 0.0f) + items[i].advance;
  line.ascent = ascent;
  // Spacing scales the whole height but not the ascent, so extra room falls below the baseline: 12
  // + 4 + 1 at spacing 1.5 gives 25.5.
  line.height = (ascent + descent + gap) * settings.lineSpacing;
}

void TextLayout::Place(const std::vector<Item>& items, const std::vector<Line>& lines, const Settings& settings) {
  const Rect& r = settings.rect;
  size_t shown = lines.size();
  float block = 0.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only whole lines are kept: with height 40 and lines of 18, the third would reach 54, so two
    // are shown. A first line that is too tall leaves none.
    if (settings.truncate && block + lines[i].height > std::abs(r.height) + 1e-3f) {
      shown = i;
      break;
    }
    block += lines[i].height;
  }
  // Sums all lines, including those cut off, because Text's best fit compares the full need with
  // the rectangle.
  for (const Line& line : lines) {
    _preferredSize.x = std::max(_preferredSize.x, line.width);
    _preferredSize.y += line.height;
  }
  _lineCount = static_cast<int>(shown);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1 and
  // column 2. Reordering the enum would break this.
  const int row = static_cast<int>(settings.alignment) / 3;
  const int column = static_cast<int>(settings.alignment) % 3;
  const float top = r.y + r.height;
  // The top edge of the first line, with y pointing up. For a block of 40 in a rectangle from 0 to
  // 100 it is 100, 70 or 40 for upper, middle or lower.
  float y = row == 0 ? top : row == 1 ? top - (r.height - block) * 0.5f : r.y + block;
  for (size_t l = 0; l < shown; ++l) {
    const Line& line = lines[l];
    // Column 0, 1 or 2 takes none, half or all of the free width as the left offset.
    float pen = r.x + (r.width - line.width) * 0.5f * static_cast<float>(column);
    const float baseline = y - line.ascent;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (i > line.begin) pen += item.kern;
      if (item.font.face && !IsSpace(item.codepoint)) {
        _glyphs.push_back({item.font.face, item.glyph, item.size, {pen, baseline}, item.color, item.font.slant});
      }
      pen += item.advance;
    }
    y -= line.height;
  }
}

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const Settings& settings, FontLibrary& fonts) {
  const std::vector<Item> items = Measure(runs, settings.family, fonts);
  std::vector<Line> lines = BreakLines(items, settings);
  for (Line& line : lines) MeasureLine(line, items, settings, fonts);
  TextLayout layout;
  layout.Place(items, lines, settings);
  return layout;
}
