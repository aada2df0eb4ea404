/*
 * Lays out texts in a test runtime and checks wrapping, alignment, truncation, rich text, glyph
 * atlas growth and best fit, partly through the text's own measurements and partly through the
 * vertices drawn. The fixture makes a text, a frame lays it out and draws it, and Bounds reduces
 * the vertices to a box. Measurements are in canvas units and vertices in pixels, half a pixel to
 * a unit. The markup parser and the UTF-8 decoder are tested directly, without a runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/testing/TestRuntime.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/Utf8.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeWith;

constexpr size_t kVerticesPerQuad = 6;

class TextTest : public ::testing::Test {
 protected:
  // Size 40 is the reference for the numbers in the tests: the rich text test, for instance,
  // expects size 80 to draw twice as wide.
  Text* MakeText(const std::string& content, glm::vec2 size = {800, 400}) {
    Text* text = MakeWith<Text>("Text", canvas->gameObject(), size);
    text->SetText(content);
    text->SetFontSize(40);
    return text;
  }
  // The frame brings layout and mesh up to date, so lineCount and the preferred sizes are read
  // after it. The result refers to the runtime's list; a test that compares two frames has to copy
  // the first.
  const std::vector<Vertex2D>& Draw() {
    test.RunFrames(1);
    return test.ui().drawList().vertices;
  }
  // Starts from an inverted box so that the first vertex sets both corners. The upper start is
  // lowest(), since min() is the smallest positive float and would be wrong for negative
  // positions. Without vertices the box stays inverted.
  static std::pair<glm::vec2, glm::vec2> Bounds(const std::vector<Vertex2D>& vertices) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Vertex2D& v : vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    return {low, high};
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = MakeCanvas();
};

TEST_F(TextTest, WrappingBreaksAtSpacesIntoMoreLines) {
  // 2000 units are wide enough for a single line, whose height then serves as the unit for the
  // wrapped text.
  Text* text = MakeText("the quick brown fox jumps over the lazy dog", {2000, 400});
  Draw();
  EXPECT_EQ(text->lineCount(), 1);
  const float oneLine = text->preferredHeight();

  text->rectTransform()->SetSizeDelta({300, 400});
  const auto wrapped = Bounds(Draw());
  EXPECT_GE(text->lineCount(), 3);
  EXPECT_NEAR(text->preferredHeight(), oneLine * static_cast<float>(text->lineCount()), 1e-3f);
  EXPECT_LE(wrapped.second.x - wrapped.first.x, 150.0f + 2.0f) << "no line is wider than 300 units";
  // The sentence has 35 letters; its spaces take up room but add no quads, and wrapping loses no
  // letter.
  EXPECT_EQ(Draw().size(), 35 * kVerticesPerQuad) << "every letter is still drawn";

  const float wrappedWidth = text->preferredWidth();
  // Overflow turns wrapping off although the rectangle is still 300 units wide, so the sentence
  // returns to one line.
  text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  Draw();
  EXPECT_EQ(text->lineCount(), 1);
  EXPECT_GT(text->preferredWidth(), 2.0f * wrappedWidth);
  EXPECT_LE(wrappedWidth, 300.0f);
  // Explicit line breaks count even in this mode: three of them make four lines, the empty third
  // one included.
  text->SetText("one\ntwo\n\nfour");
  Draw();
  EXPECT_EQ(text->lineCount(), 4) << "line breaks always break, empty lines count";
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksInsideIt) {
  Text* text = MakeText("abcdefghijklmnopqrstuvwxyz", {200, 400});
  EXPECT_EQ(Draw().size(), 26 * kVerticesPerQuad);
  EXPECT_GE(text->lineCount(), 2);
}

TEST_F(TextTest, AlignmentShiftsLinesAndTheBlock) {
  Text* text = MakeText("Stage 7");
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},    {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerRight, 2, 2},   {TextAnchor::UpperCenter, 1, 0},
                        {TextAnchor::MiddleRight, 2, 1},  {TextAnchor::LowerLeft, 0, 2}};
  // One entry per case. The boxes are collected first so that the second loop can compare each
  // width with that of the first case.
  std::pair<glm::vec2, glm::vec2> bounds[6];
  for (size_t i = 0; i < std::size(cases); ++i) {
    text->SetAlignment(cases[i].anchor);
    bounds[i] = Bounds(Draw());
  }
  // The rectangle is 400 x 200 pixels around (270, 480).
  const float width = bounds[0].second.x - bounds[0].first.x;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The rectangle spans x from 270 - 200 = 70 to 270 + 200 = 470 and y from 380 to 580. Each
    // array below holds one measure per column or row, and the case picks the one that should be
    // near zero.
    const float leftGap = bounds[i].first.x - 70.0f;
    const float rightGap = 470.0f - bounds[i].second.x;
    const float gaps[3] = {leftGap, std::abs(leftGap - rightGap), rightGap};
    EXPECT_LT(gaps[cases[i].column], 5.0f) << "left gap, off-centre or right gap";
    const float top = bounds[i].second.y;
    const float bottom = bounds[i].first.y;
    // The middle entry uses 960, twice the centre's y of 480, so it is double the distance from
    // the centre. The tolerance is wider than for columns because letters do not fill the height
    // of their line.
    const float offsets[3] = {580.0f - top, std::abs(top + bottom - 960.0f), bottom - 380.0f};
    EXPECT_LT(offsets[cases[i].row], 20.0f) << "from the top, off-middle or from the bottom";
    EXPECT_NEAR(bounds[i].second.x - bounds[i].first.x, width, 1e-3f) << "alignment moves, never resizes";
  }
}

TEST_F(TextTest, TruncationDropsTheLinesThatDoNotFit) {
  Text* text = MakeText("one\ntwo\nthree\nfour", {800, 100});
  text->SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
  Draw();
  // Two lines of size 40 fit into 100 units and a third does not; lines are dropped whole.
  EXPECT_EQ(text->lineCount(), 2);
  text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  Draw();
  EXPECT_EQ(text->lineCount(), 4);
}

TEST_F(TextTest, RichTagsChangeColourSizeAndFaceAndBrokenTagsShowAsText) {
  Text* text = MakeText("<color=#00FF00>go</color>!");
  const std::vector<Vertex2D> coloured = Draw();
  ASSERT_EQ(coloured.size(), 3 * kVerticesPerQuad);
  EXPECT_EQ(coloured[0].color, glm::vec4(0, 1, 0, 1));
  // Vertex 12 opens the third quad, the "!" behind the closing tag, which is back in the text's
  // own white.
  EXPECT_EQ(coloured[12].color, glm::vec4(1, 1, 1, 1));

  text->SetText("AB");
  const glm::vec2 plainUv = Draw()[0].uv;
  const auto plain = Bounds(Draw());
  text->SetText("<size=80>AB</size>");
  const auto large = Bounds(Draw());
  // Size 80 replaces the text's 40 instead of adding to it, so the width doubles. The 3 pixels of
  // slack allow for glyphs rasterised at another size.
  EXPECT_NEAR(large.second.x - large.first.x, 2.0f * (plain.second.x - plain.first.x), 3.0f);
  text->SetText("<b>AB</b>");
  const auto bold = Bounds(Draw());
  EXPECT_GT(bold.second.x - bold.first.x, plain.second.x - plain.first.x) << "the bold face is wider";

  text->SetText("<i>AB</i>");
  EXPECT_NE(Draw()[0].uv, plainUv) << "an italic face of its own";

  // An unreadable size and a closing tag with no opening one are both drawn literally: 10 + 1 + 4
  // = 15 characters.
  text->SetText("<size=abc>x</b>");
  EXPECT_EQ(Draw().size(), 15 * kVerticesPerQuad) << "every character of the broken tags is drawn";
  text->SetSupportRichText(false);
  text->SetText("<b>x</b>");
  // With rich text off even valid tags are plain characters: 3 + 1 + 4 = 8.
  EXPECT_EQ(Draw().size(), 8 * kVerticesPerQuad);
  EXPECT_TRUE(test.errors().empty());
}

TEST_F(TextTest, RichTextAlwaysReadsTags) {
  RichText* document = MakeWith<RichText>("Doc", canvas->gameObject(), {800, 400});
  document->SetText("<b>Terms</b>");
  // This component ignores the switch that Text obeys: five letters are drawn, not the twelve
  // characters of the source.
  document->SetSupportRichText(false);
  test.RunFrames(1);
  EXPECT_EQ(test.ui().drawList().vertices.size(), 5 * kVerticesPerQuad);
}

TEST_F(TextTest, GlyphsStayInPlaceWhenALaterTextGrowsTheAtlas) {
  Text* small = MakeText("abc");
  Text* large = MakeText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {4000, 400});
  large->SetFontSize(400);  // glyphs of the largest raster size: the atlas has to grow
  const std::vector<Vertex2D>& drawn = Draw();
  // A copy, because the next Draw changes the list. Small was created first, so its three quads
  // lead the list.
  const std::vector<Vertex2D> first(drawn.begin(), drawn.begin() + 3 * kVerticesPerQuad);
  ASSERT_GT(test.ui().fonts().atlas().generation(), 1u);
  // Setting the same text again would not rebuild the mesh, so the text goes to "abd" and back.
  // Equal coordinates then show that the first frame already used the grown atlas.
  small->SetText("abd");
  Draw();
  small->SetText("abc");
  const std::vector<Vertex2D>& rebuilt = Draw();
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].uv, rebuilt[i].uv) << i;
}

// The atlas grows halfway through the text's own glyphs: those placed before the growth are built
// again, not left pointing at where they were (a caption on a tablet lost all but its last glyph).
TEST_F(TextTest, ATextThatGrowsTheAtlasItselfIsDrawnWithTheGrownAtlas) {
  const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  Text* large = MakeText(glyphs, {4000, 400});
  large->SetFontSize(400);
  const std::vector<Vertex2D> first = Draw();
  ASSERT_GT(test.ui().fonts().atlas().generation(), 1u);
  // Dropping the "A" forces a new mesh by which time the atlas no longer grows, giving a reference
  // for the first frame.
  large->SetText(glyphs.substr(1));  // built anew from the grown atlas, then back
  Draw();
  large->SetText(glyphs);
  const std::vector<Vertex2D>& rebuilt = Draw();
  ASSERT_EQ(first.size(), rebuilt.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].uv, rebuilt[i].uv) << i;
}

TEST(RichTextMarkupTest, TagsNestAndCloseInOrder) {
  const TextRun::Style base{false, false, 20.0f, glm::vec4(1)};
  // A closing tag need not match the tag opened last: </b> ends bold while <i> stays open, so "d"
  // is italic only. The unclosed <b> at the end holds for "g". Tags side by side leave no empty
  // runs, and the colour's last two digits are alpha, 0x80 = 128 of 255.
  const auto runs = RichTextMarkup::Parse("a<b>b<i>c</b>d</i><size=30><color=#FF000080>e</color></size>f<b>g", base);
  struct Expected {
    std::u32string text;
    bool bold, italic;
    float size;
    glm::vec4 color;
  };
  const Expected expected[] = {{U"a", false, false, 20, glm::vec4(1)}, {U"b", true, false, 20, glm::vec4(1)},
                               {U"c", true, true, 20, glm::vec4(1)},   {U"d", false, true, 20, glm::vec4(1)},
                               {U"e", false, false, 30, {1, 0, 0, 128.0f / 255.0f}},
                               {U"f", false, false, 20, glm::vec4(1)}, {U"g", true, false, 20, glm::vec4(1)}};
  ASSERT_EQ(runs.size(), std::size(expected));
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(runs[i].text == expected[i].text);
    EXPECT_EQ(runs[i].style.bold, expected[i].bold);
    EXPECT_EQ(runs[i].style.italic, expected[i].italic);
    EXPECT_EQ(runs[i].style.size, expected[i].size);
    EXPECT_EQ(runs[i].style.color, expected[i].color);
  }
}

TEST(RichTextMarkupTest, MalformedTagsStayText) {
  const TextRun::Style base;
  // Covers a colour by name, five hex digits, sizes that are zero, negative or far too large, a
  // close without an open, an unknown tag, loose angle brackets and a tag cut short. Each must
  // come back as one run in the base style with no character lost.
  for (const char* text : {"<color=red>x", "<color=#12345>x", "<size=0>x", "<size=-4>x", "<size=1e9>x", "</i>x",
                           "<u>x</u>", "a < b > c", "<b"}) {
    const auto runs = RichTextMarkup::Parse(text, base);
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_TRUE(runs[0].text == Utf8::Decode(text)) << text;
    EXPECT_TRUE(runs[0].style == base) << text;
  }
}

TEST(Utf8Test, DecodesAndReplacesWhatIsMalformed) {
  // One character each of one, two, three and four bytes.
  EXPECT_TRUE(Utf8::Decode("a\xC3\xA9\xE2\x80\x94\xF0\x9F\x98\x80") == U"a\u00E9\u2014\U0001F600");
  // The literal is split because a hex escape takes in as many hex digits as follow, and "a" is
  // one.
  EXPECT_TRUE(Utf8::Decode("\xFF" "a") == U"\uFFFDa");
  EXPECT_TRUE(Utf8::Decode("\xC3") == U"\uFFFD");
  // A sequence cut short becomes a single U+FFFD, and the byte that broke it off is decoded
  // afresh, so the "a" survives.
  EXPECT_TRUE(Utf8::Decode("\xE2\x80" "a") == U"\uFFFDa");
  // These two bytes would spell "/" in a longer form than needed. Neither can start a character,
  // so each is replaced separately, while the surrogate D800 below gives one replacement for its
  // three bytes.
  EXPECT_TRUE(Utf8::Decode("\xC0\xAF") == U"\uFFFD\uFFFD") << "overlong forms are refused";
  EXPECT_TRUE(Utf8::Decode("\xED\xA0\x80") == U"\uFFFD") << "surrogates are refused";
}

}  // namespace

namespace {

// The stage number 9999 in its 56-unit circle, and a coin count in its box.
TEST_F(TextTest, BestFitShrinksTheFontUntilTheTextFitsAndNoFurther) {
  Text* number = MakeText("9999", {46, 46});
  number->SetFontSize(28);
  // Keeps the number on one line; with wrapping, a number too wide could break inside instead of
  // being measured at its full width.
  number->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  Draw();
  ASSERT_GT(number->preferredWidth(), 46.0f) << "too wide as authored";

  number->SetResizeTextForBestFit(true);
  const auto box = Bounds(Draw());
  EXPECT_LE(number->preferredWidth(), 46.0f);
  // The box is in pixels, so it is doubled to compare with units, with one unit of slack for the
  // edges of the glyphs.
  EXPECT_LE((box.second.x - box.first.x) * 2.0f, 46.0f + 1.0f) << "drawn inside the circle (half a pixel a unit)";
  EXPECT_GT(number->preferredWidth(), 30.0f) << "no smaller than it has to be";

  // A single digit is narrow enough at size 28, so best fit must leave it alone: the width has to
  // be the same with the option on and off.
  number->SetText("7");
  Draw();
  const float oneDigit = number->preferredWidth();
  number->SetResizeTextForBestFit(false);
  Draw();
  EXPECT_FLOAT_EQ(number->preferredWidth(), oneDigit) << "a text that fits keeps its size";

  number->SetText("1,234,567,890");
  number->SetResizeTextForBestFit(true);
  // Thirteen characters cannot fit into 46 units at size 12, so shrinking stops there and the text
  // sticks out of its box.
  number->SetResizeTextMinSize(12);
  Draw();
  EXPECT_GT(number->preferredWidth(), 46.0f) << "the minimum size wins over fitting";
}

}  // namespace
