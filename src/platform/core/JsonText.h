#pragma once
// Every JSON document the game reads comes through here. Values nested deeper than kMaxDepth are
// refused before they are parsed: the JSON library dumps, copies and compares values by
// recursion, one stack frame per level, so one deep value in a file would crash each start.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace JsonText {

// Far beyond any file the game writes or ships (a layout nests about 40 levels).
constexpr int kMaxDepth = 512;

// The value, or nothing with `error` saying why ("is not valid JSON: ...", "nests values deeper
// than 512 levels"), in words that follow a file's name.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
// Parse of the whole file; "cannot be read" when it cannot be opened.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& error);
// True when no array or object in `text` opens deeper than kMaxDepth.
bool WithinDepth(std::string_view text);

}  // namespace JsonText
