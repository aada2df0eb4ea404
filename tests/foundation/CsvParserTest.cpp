/*
 * Pins down how CSV bytes turn into rows, an optional header and warnings. Inputs without a header
 * go through ExpectRows, which compares the whole list of rows, so a lost or added row shows up as
 * well as a wrong field. Invalid UTF-8 or an unclosed quote empties the field concerned instead of
 * failing the parse. The fixture near the end listens to the log to check that damage is reported
 * in a single warning per parse.
 */
#include "foundation/CsvParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace {

using Quillbase::Parsers::Csv::CsvParser;
using Quillbase::Parsers::Csv::CsvTable;
using Rows = std::vector<std::vector<std::string>>;
using namespace std::string_literals;

struct RowsCase {
  std::string name;
  std::string input;
  Rows rows;
};

// Shows bytes readably in failure messages.
std::string Visible(const std::string& bytes) {
  std::string out;
  // Read as unsigned so that 0xFF prints as <255>; where char is signed it would be negative and
  // print as <-1>.
  for (const unsigned char c : bytes) {
    if (c == '\r') out += "<CR>";
    else if (c == '\n') out += "<LF>";
    else if (c == 0) out += "<NUL>";
    else if (c < 0x20 || c >= 0x7F) out += "<" + std::to_string(c) + ">";
    else out += static_cast<char>(c);
  }
  return out;
}

void ExpectRows(const std::vector<RowsCase>& cases) {
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name + ": " + Visible(c.input));
    const CsvTable table = CsvParser::Parse(c.input, false);
    // With the header switched off, the first line must stay among the rows, and the header must
    // be absent rather than empty.
    EXPECT_FALSE(table.Header().has_value());
    EXPECT_EQ(table.Rows(), c.rows);
  }
}

TEST(CsvParserTest, RowsAndLineEnds) {
  // CR LF, LF, a lone CR and a zero byte each end a row. A line end that closes the input adds no
  // row, but a comma there still opens a last empty field, so "a," gives two fields. A blank line
  // gives a row with no fields, not one with a single empty field. The s suffix keeps the bytes
  // after an embedded zero, where a plain literal would be cut short.
  ExpectRows({
      {"CR LF rows, final line end adds no row", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"blank line is an empty row", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"trailing comma at end of input", "a,", {{"a", ""}}},
      {"trailing comma before a line end", "a,\nb", {{"a", ""}, {"b"}}},
      {"lone CR at the end", "a\r", {{"a"}}},
      {"lone CR between rows", "a\rb", {{"a"}, {"b"}}},
      {"empty input", "", {}},
      {"empty fields in the middle and at the start", ",a,,b", {{"", "a", "", "b"}}},
      {"fields are not trimmed", " a , b ", {{" a ", " b "}}},
      {"zero byte ends a row", "a\0b"s, {{"a"}, {"b"}}},
      {"zero byte after a comma", "a,\0b"s, {{"a", ""}, {"b"}}},
  });
}

TEST(CsvParserTest, QuotedFields) {
  // A misplaced quote or byte ends the row, and reading goes on behind it. In ab"cd,e the quote
  // empties the field and c is swallowed, so the next row starts at d: {""}, {"d", "e"}. In "a"b,c
  // the b is swallowed, so the next row starts at the comma and gets an empty first field.
  ExpectRows({
      {"commas and doubled quotes inside quotes", "\"x,y\",\"z\"\"q\"", {{"x,y", "z\"q"}}},
      {"CR LF inside quotes becomes one LF", "\"a\r\nb\"", {{"a\nb"}}},
      {"lone CR inside quotes becomes LF", "\"a\rb\",c", {{"a\nb", "c"}}},
      {"empty quoted field", "\"\",b", {{"", "b"}}},
      {"unclosed quote empties the field", "\"abc", {{""}}},
      {"zero byte before the closing quote", "\"a\0"s, {{""}}},
      {"byte after the closing quote ends the row and is lost", "\"a\"b,c", {{"a"}, {"", "c"}}},
      {"quote in an unquoted field", "ab\"cd,e", {{""}, {"d", "e"}}},
      {"quoted field then a line end", "\"a\"\nb", {{"a"}, {"b"}}},
      {"zero byte after the closing quote is consumed", "\"a\"\0b"s, {{"a"}}},
  });
}

TEST(CsvParserTest, ByteOrderMarkAndUtf8) {
  // Some literals are split after \xBF because a hex escape takes in all hex digits that follow,
  // so an a or b right behind it would become part of the escape. An invalid sequence empties only
  // its own field, which is why "ok" follows in so many cases. F4 8F BF BF encodes U+10FFFF, the
  // last valid code point, and F4 90 80 80 is the one after it.
  ExpectRows({
      {"byte order mark is skipped", "\xEF\xBB\xBF" "a,b", {{"a", "b"}}},
      {"partial mark is data, here not valid UTF-8", "\xEF\xBBx,y", {{"", "y"}}},
      {"partial mark skips nothing", "\xEF\xBBxy,z", {{"", "z"}}},
      {"mark after the start is text", "a\n\xEF\xBB\xBF" "b", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
      {"valid multi-byte text", "\xC3\xA9,\xE6\x97\xA5,\xF0\x9F\x98\x80",
       {{"\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"}}},
      {"broken two-byte sequence", "\xC3(,ok", {{"", "ok"}}},
      {"overlong slash", "\xC0\xAF,ok", {{"", "ok"}}},
      {"overlong three-byte form", "\xE0\x80\xAF,ok", {{"", "ok"}}},
      {"surrogate half", "\xED\xA0\x80,ok", {{"", "ok"}}},
      {"above U+10FFFF", "\xF4\x90\x80\x80,ok", {{"", "ok"}}},
      {"truncated sequence", "\xE6\x97,ok", {{"", "ok"}}},
      {"lone continuation byte", "\x80,ok", {{"", "ok"}}},
      {"invalid bytes inside quotes", "\"\xFF\",ok", {{"", "ok"}}},
      {"highest code point", "\xF4\x8F\xBF\xBF", {{"\xF4\x8F\xBF\xBF"}}},
  });
}

TEST(CsvParserTest, FieldsLongerThanTheBufferGrowths) {
  const std::string plain(1000, 'x');
  // This field is 1002 bytes long and has its comma and line feed in the middle, so both the bytes
  // and the state of being inside quotes must last across buffer growth.
  const std::string quoted = std::string(700, 'q') + ",\n" + std::string(300, 'r');
  const CsvTable table = CsvParser::Parse(plain + ",\"" + quoted + "\"", false);
  // ASSERT ends the test here, so Rows()[0] is not read from an empty table.
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_EQ(table.Rows()[0], (std::vector<std::string>{plain, quoted}));
}

TEST(CsvParserTest, HeaderTakesTheFirstRow) {
  struct Case {
    std::string name;
    std::string input;
    // An empty optional and an empty vector compare unequal, so the cases can tell "no header"
    // from "header without columns".
    std::optional<std::vector<std::string>> header;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {"mark, header and one row", "\xEF\xBB\xBFh1,h2\n1,2", std::vector<std::string>{"h1", "h2"},
       {{"1", "2"}}},
      {"empty input has no header", "", std::nullopt, {}},
      {"header only", "h1,h2\r\n", std::vector<std::string>{"h1", "h2"}, {}},
      {"blank first line is an empty header", "\na,b", std::vector<std::string>{}, {{"a", "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvTable table = CsvParser::Parse(c.input, true);
    EXPECT_EQ(table.Header(), c.header);
    EXPECT_EQ(table.Rows(), c.rows);
  }
}

TEST(CsvParserTest, BytesAndTextGiveTheSameTable) {
  const std::string text = "id,name\n1,\"a,b\"\n2";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  const CsvTable fromText = CsvParser::Parse(text, true);
  // The explicit span picks the byte overload, as a vector of uint8_t does not convert to a
  // string.
  const CsvTable fromBytes = CsvParser::Parse(std::span<const uint8_t>(bytes), true);
  EXPECT_EQ(fromText.Header(), fromBytes.Header());
  EXPECT_EQ(fromText.Rows(), fromBytes.Rows());
  // Two equally wrong tables would pass the comparisons above, so the rows are also checked
  // against fixed values. The row "2" keeps its one field and is not padded to the header's two
  // columns.
  EXPECT_EQ(fromBytes.Rows(), (Rows{{"1", "a,b"}, {"2"}}));
}

// Collects the warning-level messages logged while a test runs. The listener captures this, so
// TearDown has to remove it before the fixture is destroyed; a later message would otherwise be
// pushed into a dead vector.
class CsvWarnings : public ::testing::Test {
 protected:
  void SetUp() override {
    _handle = Debug::AddListener([this](Debug::Level level, const std::string& message) {
      if (level == Debug::Level::Warning) _warnings.push_back(message);
    });
  }
  void TearDown() override { Debug::RemoveListener(_handle); }

  std::vector<std::string> _warnings;

 private:
  int _handle = 0;
};

TEST_F(CsvWarnings, DamagedInputIsNamedOncePerParse) {
  struct Case {
    std::string input;
    std::vector<std::string> mentions;
  };
  // Rows and fields are counted from 1. The last input has two damaged fields, row 1 field 2 and
  // row 2 field 1: its one warning gives the total and must mention the first.
  const std::vector<Case> cases = {
      {"a,b\n\"open", {"1 damaged", "row 2, field 1", "quote not closed"}},
      {"a,b\nc,d\"e", {"1 damaged", "row 2, field 2", "quote inside an unquoted field"}},
      {"\"a\"b,c", {"1 damaged", "row 1, field 1", "after the closing quote"}},
      {"ok,\xC3(\n\xFF", {"2 damaged", "row 1, field 2", "not valid UTF-8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.input));
    // The listener keeps adding to the same vector, so the messages of the previous case would
    // spoil the count.
    _warnings.clear();
    CsvParser::Parse(c.input, false);
    ASSERT_EQ(_warnings.size(), 1u);
    for (const std::string& mention : c.mentions) {
      EXPECT_NE(_warnings[0].find(mention), std::string::npos) << _warnings[0];
    }
  }
}

TEST_F(CsvWarnings, CleanInputIsSilent) {
  // None of this counts as damage: a byte order mark, a doubled quote, a trailing comma, a blank
  // line or a line feed inside quotes.
  CsvParser::Parse("\xEF\xBB\xBFh,\"q\"\"\"\r\n1,\n\n\"x\ny\"", true);
  EXPECT_TRUE(_warnings.empty());
}

}  // namespace
