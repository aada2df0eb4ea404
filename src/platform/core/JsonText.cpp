/*
 * Scans the raw text for nesting depth first and parses only what passes, turning the library's
 * parse exceptions into an empty result plus `error`.
 */
#include "platform/core/JsonText.h"

#include <fstream>
#include <sstream>

namespace JsonText {

bool WithinDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and its brackets stay
      // uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      // May go negative on a stray closer; the parser refuses such text.
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
  if (!WithinDepth(text)) {
    error = "nests values deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // also numbers beyond a double's range
    error = std::string("is not valid JSON: ") + e.what();
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets failbit on `text`, not `in`, so it reaches Parse and fails there as invalid
  // JSON.
  if (!in || in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return Parse(text.str(), error);
}

}  // namespace JsonText
