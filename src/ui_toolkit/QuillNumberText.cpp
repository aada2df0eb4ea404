/*
 * Turns numbers into text in two stages: the digits are first produced with plain C++ formatting,
 * then the separators of the current locale are put in. The static formatters do all the work
 * without touching a component, and the setters pass them the grouping flag and write the result
 * into the UI text, if there is one. Marks are looked up again on each call that needs them, so a
 * changed global locale shows from the next write on.
 */
#include "ui_toolkit/QuillNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace Quillbox::UserInterfaces::QuillNumberImpl {

namespace {

struct NumberMarks {
  char group = ',';
  char decimal = '.';
};

NumberMarks CurrentMarks() {
  const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
  // Without grouping both marks fall back together, even if the locale has a decimal mark of its
  // own.
  if (punct.grouping().empty()) return {};
  return {punct.thousands_sep(), punct.decimal_point()};
}

// "1234567" -> "1,234,567"; a leading minus stays in front.
std::string Grouped(const std::string& digits, char mark) {
  const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
  std::string out = digits.substr(0, first);
  const size_t count = digits.size() - first;
  for (size_t i = 0; i < count; ++i) {
    // Counts the digits still to come: in "-12345" the mark falls before the third digit, with
    // three left, giving "-12,345". The i > 0 test keeps "123" from starting with a mark.
    if (i > 0 && (count - i) % 3 == 0) out += mark;
    out += digits[first + i];
  }
  return out;
}

void TrimFractionZeros(std::string& text) {
  // Whole numbers must keep their zeros, or "10" would become "1".
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

// Two significant digits; exponent notation from 1E+02 up and below 1E-05.
std::string TwoSignificant(double value) {
  // Infinity and NaN print without an exponent, so the search for 'e' below would find nothing.
  // Zero is caught here too, which also drops the sign of -0.
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : std::to_string(value);
  char buffer[64];
  // Rounding comes first and the exponent is read from the rounded text: 99.6 prints as "1.0e+02"
  // and so ends up as "1E+02".
  std::snprintf(buffer, sizeof buffer, "%.1e", value);
  const char* e = std::strchr(buffer, 'e');
  const int exponent = std::atoi(e + 1);
  if (exponent >= 2 || exponent < -5) {
    std::string mantissa(buffer, static_cast<size_t>(e - buffer));
    TrimFractionZeros(mantissa);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + tail;
  }
  // 1 - exponent decimals leave two significant digits: 0.01234 has exponent -2 and prints with
  // three decimals as "0.012", 12.3 has exponent 1 and prints as "12".
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 1 - exponent), value);
  std::string text(buffer);
  TrimFractionZeros(text);
  return text;
}

}  // namespace

void QuillNumberText::Describe(TypeBuilder<QuillNumberText>& t) {
  t.Field("_number", &QuillNumberText::_number).Field("_thousandSeparator", &QuillNumberText::_thousandSeparator);
}

std::string QuillNumberText::FormatLong(int64_t value, bool grouped) {
  const std::string digits = std::to_string(value);
  return grouped ? Grouped(digits, CurrentMarks().group) : digits;
}

std::string QuillNumberText::FormatFloat(double value, bool grouped) {
  const NumberMarks marks = CurrentMarks();
  if (grouped && std::isfinite(value)) {
    // Room for the largest double, whose whole part has 309 digits, plus sign, point and two
    // decimals.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    const std::string fixed(buffer);
    const size_t point = fixed.find('.');
    return Grouped(fixed.substr(0, point), marks.group) + marks.decimal + fixed.substr(point + 1);
  }
  std::string text = TwoSignificant(value);
  for (char& c : text) c = c == '.' ? marks.decimal : c;
  return text;
}

// The flag is read at the time of writing, so switching it leaves the text alone until the next
// number is set.
void QuillNumberText::SetLong(int64_t value) { Write(FormatLong(value, _thousandSeparator)); }

void QuillNumberText::SetFloat(float value) { Write(FormatFloat(value, _thousandSeparator)); }

void QuillNumberText::Write(const std::string& text) {
  if (_number) _number->SetText(text);
}

}  // namespace Quillbox::UserInterfaces::QuillNumberImpl
