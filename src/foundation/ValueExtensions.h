#pragma once
// Small value and collection helpers.
#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/Random.h"

namespace Quillbase::Extensions {

// The text as a 32-bit signed decimal: optional sign, surrounding white space allowed.
// defaultValue when the text is absent, empty, not such a number or out of range.
int ToInt(std::optional<std::string_view> text, int defaultValue);

// min if value < min, else max if value > max, else value; the bounds are not reordered.
double Clamp(double value, double min, double max);

// An element at a uniformly random index, drawn from the game-wide generator. An empty list has
// nothing to give and throws std::out_of_range.
template <typename T>
const T& Sample(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("Sample: the list is empty");
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// A copy of up to num elements from startIndex on, as many as the array holds. A start outside
// the array or a num <= 0 gives an empty result.
template <typename T>
std::vector<T> Slice(std::span<const T> array, int startIndex, int num) {
  if (startIndex < 0 || num <= 0 || static_cast<size_t>(startIndex) >= array.size()) return {};
  const size_t start = static_cast<size_t>(startIndex);
  const auto part = array.subspan(start, std::min(array.size() - start, static_cast<size_t>(num)));
  return std::vector<T>(part.begin(), part.end());
}

}  // namespace Quillbase::Extensions
