/*
 * Splits marked-up text into runs of one style in a single pass. Run finds the tags, Apply updates
 * the open-tag state, and Current lays that state over the base style for Emit to attach to the
 * text. Bold, italic, size and colour are tracked separately, so tags of different kinds may close
 * in any order. The scan can work on undecoded UTF-8 because the bytes of < and > never occur
 * inside a longer character.
 */
#include "platform/ui/RichTextMarkup.h"

#include <charconv>
#include <optional>

#include "platform/ui/Utf8.h"

namespace RichTextMarkup {
namespace {

// Measured from < to >, which leaves at most 31 bytes for the body; a < with its > further off
// stays plain text.
constexpr size_t kLongestTag = 32;
constexpr float kLargestSize = 1000.0f;

std::optional<int> HexByte(std::string_view two) {
  int value = 0;
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // The end check refuses partly read pairs: from_chars would accept "1g" as 1.
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return value;
}

std::optional<glm::vec4> HexColor(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  glm::vec4 color(1.0f);
  // Seven characters fill red, green and blue and leave alpha at 1; nine fill alpha too. #FF8000
  // gives about (1, 0.5, 0, 1).
  for (size_t i = 0; 1 + i * 2 < value.size(); ++i) {
    const auto byte = HexByte(value.substr(1 + i * 2, 2));
    if (!byte) return std::nullopt;
    color[static_cast<int>(i)] = static_cast<float>(*byte) / 255.0f;
  }
  return color;
}

std::optional<float> Size(std::string_view value) {
  float size = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // Written as a negated range so that NaN, which from_chars can read, is refused as well.
  if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f && size <= kLargestSize)) {
    return std::nullopt;
  }
  return size;
}

class Parser {
 public:
  explicit Parser(const TextRun::Style& base) : _base(base) {}

  std::vector<TextRun> Run(std::string_view text) {
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '<') continue;
      const size_t close = text.find('>', i);
      if (close == std::string_view::npos || close - i > kLongestTag) continue;
      // Taken before Apply changes the state, because the text ahead of the tag still belongs to
      // the old style.
      const TextRun::Style before = Current();
      // A refused tag leaves plainStart alone and so remains in the pending text. The scan goes on
      // at the next byte, which lets "<x<b>" show "<x" and still open bold.
      if (!Apply(text.substr(i + 1, close - i - 1))) continue;
      Emit(text.substr(plainStart, i - plainStart), before);
      plainStart = close + 1;
      // The loop's own increment then steps past the >.
      i = close;
    }
    Emit(text.substr(plainStart), Current());
    return std::move(_runs);
  }

 private:
  // Applies one tag's body (between < and >); false when it is not a tag to apply.
  bool Apply(std::string_view tag) {
    if (tag == "b") return Open(_bold);
    if (tag == "i") return Open(_italic);
    if (tag == "/b") return Close(_bold);
    if (tag == "/i") return Close(_italic);
    if (tag == "/size") return Pop(_sizes);
    if (tag == "/color") return Pop(_colors);
    if (tag.starts_with("size=")) return Push(_sizes, Size(tag.substr(5)));
    if (tag.starts_with("color=")) return Push(_colors, HexColor(tag.substr(6)));
    return false;
  }

  static bool Open(int& depth) {
    ++depth;
    return true;
  }
  // Counting depth keeps the outer tag in force: in "<b><b>x</b>y</b>" the y is bold too.
  static bool Close(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class V>
  static bool Push(std::vector<V>& stack, const std::optional<V>& value) {
    if (!value) return false;
    stack.push_back(*value);
    return true;
  }
  template <class V>
  static bool Pop(std::vector<V>& stack) {
    // Removing the top value brings back the enclosing tag's, or the base style's once the stack
    // is empty.
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  TextRun::Style Current() const {
    TextRun::Style s = _base;
    // Tags can add bold or italic to the base style but not take it away.
    s.bold = s.bold || _bold > 0;
    s.italic = s.italic || _italic > 0;
    if (!_sizes.empty()) s.size = _sizes.back();
    if (!_colors.empty()) s.color = _colors.back();
    return s;
  }

  void Emit(std::string_view text, const TextRun::Style& style) {
    if (text.empty()) return;
    std::u32string decoded = Utf8::Decode(text);
    // Joins neighbours of equal style, so "a<b></b>c" yields the single run "ac".
    if (!_runs.empty() && _runs.back().style == style) {
      _runs.back().text += decoded;
    } else {
      _runs.push_back({std::move(decoded), style});
    }
  }

  TextRun::Style _base;
  int _bold = 0;
  int _italic = 0;
  std::vector<float> _sizes;
  std::vector<glm::vec4> _colors;
  std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> Parse(std::string_view text, const TextRun::Style& base) { return Parser(base).Run(text); }

}  // namespace RichTextMarkup
