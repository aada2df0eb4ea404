// A language's texts from a .po file, and the line breaking Japanese needs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextCatalog.h"
#include "platform/ui/TextLayout.h"

namespace {

// Returns the parser's message, or an empty string when the text parsed. Input that should be
// refused but is accepted therefore fails its comparison with an empty string.
std::string Problem(const std::string& po) {
  const auto parsed = TextCatalog::ParsePo(po);
  return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : std::string();
}

TEST(TextCatalogTest, ReadsEntriesWithContinuedLinesEscapesAndComments) {
  // The entry with the empty msgid is the header. Quoted lines under a msgstr are joined without a
  // separator, so "こん" and "にちは" make one word, even when a line is indented or ends in CR LF.
  // Backslashes are doubled because the C++ literal uses up one level of escaping before the
  // parser sees the text.
  const auto parsed = TextCatalog::ParsePo(
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: ja\\n\"\n"
      "\n"
      "msgid \"ZONE\\nCLEANED!\"\n"
      "msgstr \"ゾーン\\nクリア！\"\n"
      "\n"
      "msgid \"Say \\\"hi\\\"\"\n"
      "msgstr \"\"\n"
      "\"こん\"\n"
      "  \"にちは\"\r\n");
  // The streamed part is evaluated on failure alone. On success the variant holds a catalog, and
  // std::get<std::string> would throw.
  ASSERT_TRUE(std::holds_alternative<TextCatalog>(parsed)) << std::get<std::string>(parsed);
  const TextCatalog& catalog = std::get<TextCatalog>(parsed);
  EXPECT_EQ(catalog.entries().size(), 2u) << "the header is not a text";
  ASSERT_NE(catalog.Find("ZONE\nCLEANED!"), nullptr);
  EXPECT_EQ(*catalog.Find("ZONE\nCLEANED!"), "ゾーン\nクリア！");
  ASSERT_NE(catalog.Find("Say \"hi\""), nullptr);
  EXPECT_EQ(*catalog.Find("Say \"hi\""), "こんにちは");
  EXPECT_EQ(catalog.Find("NEXT"), nullptr);
}

TEST(TextCatalogTest, DamageIsRefusedNamingItsLine) {
  const std::map<std::string, std::string> cases{
      {"msgid \"A\"\n", "line 2: a msgid without its msgstr"},
      {"msgstr \"A\"\n", "line 1: a msgstr without its msgid"},
      {"msgid \"A\"\nmsgstr \"\"\n", "line 3: \"A\" has an empty translation"},
      {"msgid \"A\"\nmsgstr \"a\"\nmsgid \"A\"\nmsgstr \"b\"\n", "line 5: \"A\" is translated twice"},
      {"msgid \"A\nmsgstr \"a\"\n", "line 1: a msgid that is not one quoted string"},
      {"msgid \"A\\q\"\nmsgstr \"a\"\n", "line 1: a msgid that is not one quoted string"},
      {"msgctxt \"menu\"\nmsgid \"A\"\nmsgstr \"a\"\n", "line 1: \"msgctxt \"menu\"\" is not a msgid, msgstr or comment"},
      {"\"stray\"\n", "line 1: a string continued where nothing is open"},
  };
  for (const auto& [po, problem] : cases) EXPECT_EQ(Problem(po), problem) << po;
}

TEST(TextCatalogTest, TheCurrentCatalogTranslatesWholeTextsAndFillsNumbersIn) {
  auto parsed = TextCatalog::ParsePo("msgid \"Wave {0}/{1}\"\nmsgstr \"ウェーブ {0}/{1}\"\nmsgid \"NEXT\"\nmsgstr \"つぎへ\"\n");
  TextCatalog::SetCurrent(std::make_shared<const TextCatalog>(std::get<TextCatalog>(std::move(parsed))), "VL PGothic");
  EXPECT_EQ(TextCatalog::Translate("NEXT"), "つぎへ");
  EXPECT_EQ(TextCatalog::Translate("NEXT!"), "NEXT!") << "only whole texts";
  // The text is looked up with its placeholders still in it and filled in afterwards, so the
  // catalog needs one entry for all wave numbers.
  EXPECT_EQ(TextCatalog::Format("Wave {0}/{1}", {"2", "3"}), "ウェーブ 2/3");
  EXPECT_EQ(TextCatalog::CurrentFamily(), "VL PGothic");
  const uint64_t generation = TextCatalog::generation();
  // The current catalog is static state, so leaving it set would reach other tests in the process.
  // Clearing it brings back the source texts, with numbers still filled in, and raises the
  // generation, by which a holder of translated text can tell that it is stale.
  TextCatalog::SetCurrent(nullptr, "");
  EXPECT_GT(TextCatalog::generation(), generation);
  EXPECT_EQ(TextCatalog::Translate("NEXT"), "NEXT");
  EXPECT_EQ(TextCatalog::Format("Wave {0}/{1}", {"2", "3"}), "Wave 2/3");
}

TEST(LineBreakTest, JapaneseBreaksBetweenCharactersExceptWhereTheRuleForbids) {
  struct Case {
    char32_t before, after;
    bool breaks;
  };
  // The order within a pair matters: no break before 。 but one after it, and no break after 「.
  // Latin letters stay together, yet a break is allowed where Latin and Japanese meet, in either
  // order.
  const Case cases[] = {
      {U'ス', U'テ', true},  {U'字', U'を', true},  {U'a', U'字', true},   {U'字', U'a', true},
      {U'a', U'b', false},   {U'字', U' ', false},  {U'ス', U'、', false}, {U'ス', U'。', false},
      {U'ス', U'」', false}, {U'ス', U'）', false}, {U'ス', U'ー', false}, {U'き', U'ょ', false},
      {U'ト', U'ッ', false}, {U'「', U'ス', false}, {U'（', U'ス', false}, {U'。', U'ス', true},
      {U'ト', U'！', false}, {U'ト', U'？', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLayout::CanBreakBetween(c.before, c.after), c.breaks)
        << std::hex << static_cast<uint32_t>(c.before) << " " << static_cast<uint32_t>(c.after);
  }
}

// At every width, a wrapped Japanese sentence keeps the rule at each of its line breaks.
TEST(LineBreakTest, WrappedJapaneseStartsAndEndsNoLineWithAForbiddenCharacter) {
  FontLibrary fonts;
  const std::u32string sentence = U"「ステージ」をクリアしました。つぎのステージへ、すすみましょう（ジャンプ）ーっ。";
  TextRun run{sentence, {}};
  run.style.size = 20.0f;
  const std::u32string noStart = U"、。」）ー！？ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  int wrappedWidths = 0;
  // From six characters a line: the sentence's longest run that must stay together is five.
  for (float width = 125.0f; width <= 480.0f; width += 7.0f) {
    // The narrowest width, 125 units, holds six full-width characters of size 20, as 6 * 20 = 120.
    // A run such as プ）ーっ。 has to stay whole, and with five characters it still fits.
    TextLayout::Settings settings;
    settings.rect = {0, 0, width, 2000};
    settings.family = "VL PGothic";
    const TextLayout layout = TextLayout::Build({run}, settings, fonts);
    // One glyph per character is what lets the index i below stand for both a glyph and its
    // character, so a mismatch has to stop the test.
    ASSERT_EQ(layout.glyphs().size(), sentence.size()) << "the font has every character";
    wrappedWidths += layout.lineCount() > 1 ? 1 : 0;
    for (size_t i = 1; i < sentence.size(); ++i) {
      // The pen's y falls from line to line, so a drop of more than one unit marks the first glyph
      // of a new line.
      const bool newLine = layout.glyphs()[i].pen.y < layout.glyphs()[i - 1].pen.y - 1.0f;
      if (!newLine) continue;
      EXPECT_EQ(noStart.find(sentence[i]), std::u32string::npos) << "width " << width << ": a line starts at " << i;
      EXPECT_NE(sentence[i - 1], U'「') << "width " << width;
      EXPECT_NE(sentence[i - 1], U'（') << "width " << width;
    }
  }
  // The checks above run at line breaks and would pass unnoticed if nothing wrapped. The loop
  // tries 51 widths, the last being 125 + 50 * 7 = 475.
  EXPECT_GT(wrappedWidths, 30) << "the sentence wraps at most widths";
}

// A line with nowhere it may break lets a closing mark hang past its edge instead of leaving it
// alone at the start of the next line.
TEST(LineBreakTest, AClosingMarkHangsRatherThanStartALine) {
  FontLibrary fonts;
  TextRun run{U"PERFECT！", {}};  // no break is allowed anywhere in it
  run.style.size = 78.0f;
  TextLayout::Settings settings;
  settings.rect = {0, 0, 400, 400};
  settings.family = "VL PGothic";
  const TextLayout layout = TextLayout::Build({run}, settings, fonts);
  // Establishes the premise: if the text fitted, a single line would say nothing about hanging
  // marks.
  ASSERT_GT(layout.preferredSize().x, 400.0f) << "the line is wider than its rectangle";
  EXPECT_EQ(layout.lineCount(), 1);
}

}  // namespace
