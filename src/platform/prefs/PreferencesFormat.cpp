/*
 * Converts preference values to and from a JSON text with a version and one typed entry per key,
 * such as {"int": 5}, so that a float and an int stay distinct. Parse screens the raw bytes,
 * builds the JSON tree, then ReadRoot checks the layout and passes each entry to ReadValue; an
 * error string travels back up, empty meaning success. Serialize takes the reverse path through
 * ValueToJson. Strings should pass IsStorable before they reach Serialize, because the JSON
 * library throws when it dumps malformed UTF-8.
 */
#include "platform/prefs/PreferencesFormat.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

using Json = nlohmann::json;

// Serialize writes this number and ReadVersion accepts no other, so raising it makes existing
// files unreadable unless the reader learns both. The message in ReadVersion spells the 1 out.
constexpr int kVersion = 1;
// Halfway between the largest float and 2^128: every double below it rounds to a finite float.
constexpr double kFloatOverflow = 0x1.ffffffp+127;
// JSON has no literals for these three values and the library would dump them as null, so they are
// stored as strings that ToFloat matches exactly.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The shortest decimal reads better in the file; it is kept only when it comes back as the same
// float, otherwise the float's own double (always exact) is written.
double ExactDecimal(float value) {
  // 0.1f gives the text "0.1", which parses to the double 0.1 and narrows to the same float, so
  // 0.1 is written rather than 0.10000000149011612.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  // The range test comes first because converting a double beyond float range is undefined.
  const bool same = std::fabs(shortest) < kFloatOverflow && SameBits(static_cast<float>(shortest), value);
  return same ? shortest : static_cast<double>(value);
}

Json FloatToJson(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
  return ExactDecimal(value);
}

Json ValueToJson(const PreferencesFormat::Value& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The member name records the type and must match the names ReadValue looks for.
        if constexpr (std::is_same_v<T, std::int32_t>) return Json::object({{"int", v}});
        else if constexpr (std::is_same_v<T, float>) return Json::object({{"float", FloatToJson(v)}});
        else return Json::object({{"string", v}});
      },
      value);
}

// Dumping a JSON string adds the quotes and escapes control characters, so an odd key cannot
// garble a message.
std::string Quoted(const std::string& text) { return Json(text).dump(); }

// "an array", "a number", "null": what a JSON value is, for messages.
std::string Kind(const Json& value) {
  const std::string type = value.type_name();
  if (value.is_null()) return type;
  return (type.front() == 'a' || type.front() == 'o' ? "an " : "a ") + type;
}

std::optional<std::int32_t> ToInt(const Json& data) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so both
  // are handled. 2147483648 is one past the maximum and yields nothing, as does 1.0, which is
  // stored as a floating-point number.
  if (data.is_number_unsigned()) {
    const auto number = data.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(number);
  } else if (data.is_number_integer()) {
    const auto number = data.get<std::int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<std::int32_t>(number);
  }
  return std::nullopt;
}

std::optional<float> ToFloat(const Json& data) {
  if (data.is_string()) {
    const auto& text = data.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!data.is_number()) return std::nullopt;
  const double number = data.get<double>();
  // Written as a negated "less than" so that NaN would be refused too. 1e39 is refused, while a
  // double slightly above the largest float but below the limit rounds down to it.
  if (!(std::fabs(number) < kFloatOverflow)) return std::nullopt;
  return static_cast<float>(number);
}

// Returns what is wrong with the entry, or an empty string once it is in values.
std::string ReadValue(const std::string& key, const Json& entry, PreferencesFormat::Values& values) {
  const std::string where = "value " + Quoted(key);
  // The size test must precede begin(), which has no key to give on an empty object.
  if (!entry.is_object() || entry.size() != 1)
    return where + " is not an object with exactly one of \"int\", \"float\", \"string\"";
  const std::string& type = entry.begin().key();
  const Json& data = entry.begin().value();
  if (type == "int") {
    // Tests the optional, not the number, so a stored 0 is a valid result.
    const auto number = ToInt(data);
    if (!number) return where + ": \"int\" is not a whole number in 32-bit range";
    values.emplace(key, *number);
  } else if (type == "float") {
    const auto number = ToFloat(data);
    if (!number) return where + ": \"float\" is not a number in float range, \"NaN\", \"Infinity\" or \"-Infinity\"";
    values.emplace(key, *number);
  } else if (type == "string") {
    if (!data.is_string()) return where + ": \"string\" is not a string";
    values.emplace(key, data.get<std::string>());
  } else {
    return where + " has the unknown type " + Quoted(type);
  }
  return {};
}

std::string ReadVersion(const Json& root) {
  const auto version = root.find("version");
  if (version == root.end()) return "\"version\" is missing";
  if (!version->is_number()) return "\"version\" is " + Kind(*version) + ", not a number";
  // A version written as 1.0 is a number but not an integer, so it is refused as well.
  if (!version->is_number_integer() || *version != kVersion)
    return "\"version\" is " + version->dump() + ", only 1 is known";
  return {};
}

std::string ReadRoot(const Json& root, PreferencesFormat::Values& values) {
  if (!root.is_object()) return "the top level is " + Kind(root) + ", not an object";
  // Unknown members are an error rather than skipped: Values has no place for them, so the next
  // Serialize would lose them.
  for (const auto& member : root.items()) {
    if (member.key() != "version" && member.key() != "values")
      return "unexpected member " + Quoted(member.key()) + " at the top level";
  }
  if (std::string error = ReadVersion(root); !error.empty()) return error;
  const auto entries = root.find("values");
  if (entries == root.end()) return "\"values\" is missing";
  if (!entries->is_object()) return "\"values\" is " + Kind(*entries) + ", not an object";
  // Stops at the first bad entry, by which time earlier ones are already in values; Parse clears
  // them.
  for (const auto& entry : entries->items()) {
    if (std::string error = ReadValue(entry.key(), entry.value(), values); !error.empty()) return error;
  }
  return {};
}

// nlohmann prefixes its messages with an id in brackets that means nothing to a reader.
std::string ParseReason(const Json::exception& error) {
  const std::string_view text = error.what();
  // Cuts after the first "] ", turning "[json.exception.parse_error.101] parse error" into "parse
  // error". Text without that mark is kept whole.
  const auto close = text.find("] ");
  return std::string(close == std::string_view::npos ? text : text.substr(close + 2));
}

// Length of the well-formed UTF-8 sequence at text[at], or 0 (overlong forms, surrogates and
// code points past U+10FFFF are not well-formed).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  std::uint32_t smallest = 0;
  // The lead byte's high bits give the length and its low bits start the code point; smallest is
  // the first code point that needs that length. A stray continuation byte such as 0x80 matches
  // none of these.
  if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  else return 0;
  // Stops a sequence cut off by the end of the text before the loop reads past it.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each further byte adds six bits: E2 82 AC starts with 0x2, grows to 0x82 and ends as 0x20AC,
    // a valid length of 3. C0 80 ends as 0, below 0x80, and is refused as overlong.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint < smallest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

PreferencesFormat::ParseResult PreferencesFormat::Parse(std::string_view bytes) {
  ParseResult result;
  // The JSON parser stops at a NUL as if the input ended there; a raw NUL is never valid JSON.
  if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) {
    result.error = "not valid JSON: a NUL byte at offset " + std::to_string(nul);
    return result;
  }
  // Runs on the raw bytes, so too deep a nesting is refused before any tree is built.
  if (!JsonText::WithinDepth(bytes)) {
    result.error = "nests values deeper than " + std::to_string(JsonText::kMaxDepth) + " levels";
    return result;
  }
  Json root;
  try {
    root = Json::parse(bytes);
  } catch (const Json::exception& error) {  // a syntax error, or a number too large for a double
    result.error = "not valid JSON: " + ParseReason(error);
    return result;
  }
  result.error = ReadRoot(root, result.values);
  result.ok = result.error.empty();
  // A failed result carries no values at all, so a caller cannot pick up half a file.
  if (!result.ok) result.values.clear();
  return result;
}

std::string PreferencesFormat::Serialize(const Values& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) entries[key] = ValueToJson(value);
  const Json root = {{"version", kVersion}, {"values", std::move(entries)}};
  // dump without an indent gives a single line; the newline ends it as a text file.
  return root.dump() + "\n";
}

// Steps from sequence to sequence, so each call to SequenceLength starts on a lead byte. Empty
// text is storable, and so is a NUL character, which dump writes as an escape that Parse's raw NUL
// check does not meet.
bool PreferencesFormat::IsStorable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}
