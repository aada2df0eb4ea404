/*
 * Checks that the font lookup returns an installed font only if it covers the requested text, and
 * nothing otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/DebugPanelFont.h"

namespace {

TEST(DebugPanelFontTest, FindsAFontThatCoversJapaneseOptionNames) {
  // The result depends on the machine's fonts, so a missing font skips the test instead of failing
  // it.
  const auto file = DebugPanelFont::FindCovering("VL Gothic", "ステージ番号");
  if (!file) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
  const auto choice = DebugPanelFont::Choose();
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->japanese);
}

TEST(DebugPanelFontTest, NoFontIsReportedWhenNoneHasTheGlyphs) {
  EXPECT_FALSE(DebugPanelFont::FindCovering("DejaVu Sans", "\xF4\x8F\xBF\xBD"));  // U+10FFFD, private use
  EXPECT_FALSE(DebugPanelFont::FindCovering("DejaVu Sans", "\xFF\xFE"));           // not UTF-8
}

}  // namespace
