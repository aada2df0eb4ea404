/*
 * Turns command-line text into checked values, refusing it as a whole instead of using the part
 * that fits. The number parsers check the characters first, then convert, then test the range,
 * whose two ends are both allowed.
 */
#include "OptionValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace OptionValues {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

}  // namespace

std::optional<std::uint64_t> ParseWhole(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
  // Refuses empty text, signs and spaces before the conversion sees them.
  if (!AllDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;  // past 64 bits
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text, double lowest, double highest) {
  const std::size_t point = text.find('.');
  // Without a point, `find` gives npos and the whole text is taken.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Digits are needed on both sides of a point: "1.5" and "5" pass, "5.", ".5" and "1.2.3" do not.
  // Words such as "inf", which from_chars would accept, stop here too.
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!(value >= lowest && value <= highest)) return std::nullopt;
  return value;
}

bool IsSceneName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

}  // namespace OptionValues
