#pragma once
// Strict readers of command-line values: plain decimal text only, so " 5", "+5", "0x10", "1e3",
// "inf" and values past the range are wrong values rather than something else read silently.
#include <cstdint>
#include <optional>
#include <string_view>

namespace OptionValues {

// Digits only, within lowest..highest.
std::optional<std::uint64_t> ParseWhole(std::string_view text, std::uint64_t lowest, std::uint64_t highest);
// Digits with an optional fraction ("12", "0.5"), within lowest..highest.
std::optional<double> ParseDecimal(std::string_view text, double lowest, double highest);
// A scene file's name: letters, digits and underscores, so it cannot leave the Scenes folder.
bool IsSceneName(std::string_view text);

}  // namespace OptionValues
