/*
 * Tests the text format without touching the disk. Parse is given hand-written JSON, including
 * floats at the edge of overflow, and IsStorable is checked against well-formed and broken UTF-8.
 * Text it accepts must also come back unchanged through Serialize and Parse.
 */
#include "platform/prefs/PreferencesFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

TEST(PreferencesFormat, ReadsHandWrittenForms) {
  // "version" comes last here, so the order of members must not matter. The raw literal leaves the
  // backslashes in place, so the escapes are decoded by the parser and not by the compiler.
  const auto parsed = PreferencesFormat::Parse(R"({"values": {
      "whole float": {"float": 2}, "nan": {"float": "NaN"}, "down": {"float": "-Infinity"},
      "long decimal": {"float": 0.1000000000000000055511151231257827},
      "lowest": {"int": -2147483648}, "escaped": {"string": "\u00e9\"\n"}}, "version": 1})");

  ASSERT_TRUE(parsed.ok) << parsed.error;
  const auto& v = parsed.values;
  EXPECT_EQ(std::get<float>(v.at("whole float")), 2.0f);
  EXPECT_TRUE(std::isnan(std::get<float>(v.at("nan"))));
  EXPECT_EQ(std::get<float>(v.at("down")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::get<float>(v.at("long decimal")), 0.1f);
  EXPECT_EQ(std::get<std::int32_t>(v.at("lowest")), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(std::get<std::string>(v.at("escaped")), "\u00e9\"\n");
}

TEST(PreferencesFormat, AFloatJustBelowTheOverflowRoundsToTheLargestFloat) {
  // The halfway point between the largest float and 2^128 is about 3.4028235677973366e38. The
  // double just below it rounds down to the largest float; the halfway value itself rounds up, out
  // of range, and must be refused.
  const auto below = PreferencesFormat::Parse(R"({"version": 1, "values": {"f": {"float": 3.4028235677973362e38}}})");
  ASSERT_TRUE(below.ok) << below.error;
  EXPECT_EQ(std::get<float>(below.values.at("f")), std::numeric_limits<float>::max());
  EXPECT_FALSE(PreferencesFormat::Parse(R"({"version": 1, "values": {"f": {"float": 3.4028235677973366e38}}})").ok);
}

struct Utf8Case {
  // A std::string, because a plain pointer would lose everything after an embedded NUL.
  std::string text;
  bool storable;
};

TEST(PreferencesFormat, StoresExactlyTheWellFormedUtf8) {
  const Utf8Case cases[] = {
      {"", true},
      {std::string("a\0b", 3), true},
      {"\x7F", true},
      {"\xC2\x80", true},
      {"\xEF\xBF\xBF", true},
      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\x80", false},             // continuation without a lead
      {"\xC0\x80", false},         // overlong NUL
      {"\xE0\x9F\xBF", false},     // overlong three-byte form
      {"\xED\xA0\x80", false},     // UTF-16 surrogate
      {"\xF4\x90\x80\x80", false}, // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},
      {"abc\xE2\x82", false},      // cut short at the end
      {"\xE2\x28\xA1", false},     // broken continuation
  };
  for (const Utf8Case& c : cases) {
    // PrintToString escapes the bytes, which keeps a failure message readable for malformed text.
    EXPECT_EQ(PreferencesFormat::IsStorable(c.text), c.storable) << testing::PrintToString(c.text);
    if (!c.storable) continue;
    // Whatever is storable has to survive the file, as a key and as a string.
    const PreferencesFormat::Values values{{c.text, c.text}};
    const auto parsed = PreferencesFormat::Parse(PreferencesFormat::Serialize(values));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.values, values);
  }
}

}  // namespace
