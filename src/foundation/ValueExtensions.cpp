/*
 * Parses decimal integers without throwing, answering bad input with the caller's default, and
 * limits doubles to a range.
 */
#include "foundation/ValueExtensions.h"

#include <cstdint>
#include <limits>

namespace Quillbase::Extensions {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

int ToInt(std::optional<std::string_view> text, int defaultValue) {
  if (!text) return defaultValue;
  std::string_view digits = Trimmed(*text);
  const bool negative = !digits.empty() && digits.front() == '-';
  // At most one sign is removed, so "--5" fails at the digit check and a lone "-" ends up empty.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return defaultValue;
  // One past the largest magnitude: the most negative int.
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
  int64_t magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return defaultValue;
    magnitude = magnitude * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the text
    // is.
    if (magnitude > kLimit) return defaultValue;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  // The limit admits 2147483648 for the negative side only: "-2147483648" passes, "2147483648"
  // gives the default.
  if (value > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(value);
}

// A NaN value fails both comparisons and is returned unchanged.
double Clamp(double value, double min, double max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace Quillbase::Extensions
