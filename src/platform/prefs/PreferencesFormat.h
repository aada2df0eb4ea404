#pragma once
// The preferences file's bytes: typed values under string keys, as JSON.
//
//   {"version": 1, "values": {"coins": {"int": 5}, "volume": {"float": 0.8}, "name": {"string": "x"}}}
//
// Floats read back bit-identical. JSON has no NaN or infinities, so those are written as the
// strings "NaN", "Infinity" and "-Infinity" (a NaN's payload bits are not kept).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

class PreferencesFormat {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  struct ParseResult {
    bool ok = false;
    Values values;
    std::string error;  // what is wrong, when not ok
  };

  // Everything that is not exactly the shape above is an error; nothing is half-read.
  static ParseResult Parse(std::string_view bytes);
  static std::string Serialize(const Values& values);

  // Keys and strings must be valid UTF-8 to be written as JSON.
  static bool IsStorable(std::string_view text);
};
