// English and Japanese: the Japanese texts and documents draw in the Japanese font, the options page switches
// every text at once, and the first start follows the system's language until a player chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "game_common/GlobalVar.h"
#include "game_common/Language.h"
#include "game_flow/GameSceneFixture.h"
#include "game_flow/PrepareState.h"
#include "platform/core/Objects.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCatalog.h"
#include "platform/ui/Utf8.h"
#include "services/OptionsController.h"

namespace {

using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Libs::GlobalVar;
using App::Libs::Language;

// Returns the bytes as they are on disk, with no change of line ends. A file that cannot be opened
// gives an empty string, which the size checks below turn into a failure.
std::string Read(const std::string& assetPath) {
  std::ifstream in(std::string(NOZZLE_ASSETS_DIR) + "/" + assetPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ParsePo answers with either a catalog or a text that names the problem. The problem is reported
// as a failure and an empty catalog returned, so the caller's check on the number of entries ends
// the test.
TextCatalog ShippedJapanese() {
  auto parsed = TextCatalog::ParsePo(Read(std::string(Language::CatalogPath) + ".po"));
  if (auto* problem = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *problem;
  return std::holds_alternative<TextCatalog>(parsed) ? std::get<TextCatalog>(std::move(parsed)) : TextCatalog{};
}

TEST(JapaneseTextsTest, EveryCharacterOfTheTranslationsHasAGlyphInTheJapaneseFont) {
  const TextCatalog japanese = ShippedJapanese();
  // The lower bounds here and on the documents keep the test from passing because there was
  // nothing to look at.
  ASSERT_GT(japanese.entries().size(), 40u);
  std::vector<std::string> texts;
  for (const auto& [id, translation] : japanese.entries()) texts.push_back(translation);
  for (const char* document : {"Text/ja/privacy_policy.txt", "Text/ja/agreement_appstore.txt"}) {
    texts.push_back(Read(document));
    ASSERT_GT(texts.back().size(), 1000u) << document;
  }
  FontLibrary fonts;
  // Regular and bold may come from different faces, so a character present in one proves nothing
  // about the other.
  for (const bool bold : {false, true}) {
    const FontFace* face = fonts.Resolve(Language::JapaneseFamily, bold, false).face;
    ASSERT_NE(face, nullptr);
    // Glyph 0 is a font's "missing character" glyph. A katakana letter is tried first, so a
    // fallback to a Latin family is reported once here and not for each character below.
    ASSERT_NE(face->GlyphIndex(U'ス'), 0) << "the family found is a Japanese font";
    for (const std::string& text : texts) {
      for (const char32_t c : Utf8::Decode(text)) {
        // A line break is never drawn and needs no glyph.
        if (c == U'\n') continue;
        EXPECT_NE(face->GlyphIndex(c), 0) << "U+" << std::hex << static_cast<uint32_t>(c) << " of \"" << text.substr(0, 60) << "\"";
      }
    }
  }
}

class LanguageTest : public ::testing::Test {
 protected:
  // Runs before the first test object is built, so the types are registered by the time the game
  // member is constructed.
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  // The language is shared by the whole process, so a test that ends in Japanese must not leave it
  // to the next one.
  void TearDown() override { Language::Set(Language::Code::English); }
  GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
};

TEST_F(LanguageTest, TheFirstStartFollowsTheSystemsLanguageUntilAPlayerChooses) {
  // The first argument is the language asked for on the command line, here none, and the second is
  // the system's locale.
  Language::Apply(std::nullopt, "ja_JP.UTF-8");
  EXPECT_EQ(Language::Current(), Language::Code::Japanese);
  EXPECT_EQ(TextCatalog::Translate("STAGE CLEAR"), "ステージクリア");
  Language::Apply(std::nullopt, "en_GB.UTF-8");
  EXPECT_EQ(Language::Current(), Language::Code::English);
  EXPECT_EQ(TextCatalog::Translate("STAGE CLEAR"), "STAGE CLEAR");
  Language::Apply(std::nullopt, "");
  EXPECT_EQ(Language::Current(), Language::Code::English) << "no system language: English";

  // Choose stores the answer, and from here on the stored "en" stands between the two arguments of
  // Apply: it beats the system's locale and loses to the command line.
  ASSERT_TRUE(Language::Choose(Language::Code::English));
  Language::Apply(std::nullopt, "ja_JP.UTF-8");
  EXPECT_EQ(Language::Current(), Language::Code::English) << "the player's choice wins over LANG";
  Language::Apply(Language::Code::Japanese, "en_GB");
  EXPECT_EQ(Language::Current(), Language::Code::Japanese) << "--lang wins for its run";
  EXPECT_EQ(PlayerPrefs::GetString(Language::Key), "en") << "and is not kept";
}

TEST_F(LanguageTest, TheOptionsPageSwitchesEveryTextAtOnceAndKeepsTheChoice) {
  GlobalVar::StageNo = 4;
  ASSERT_TRUE(game.Play(4));
  // The cast gives null while another state is current, so the condition just stays false until
  // the stage has reached its wait for the first touch.
  ASSERT_TRUE(game.test.RunUntil([&] {
    auto* prepare = dynamic_cast<PrepareState*>(game.controller()->CurrentState());
    return prepare && prepare->CurrentState() == PrepareState::State::WaitFirstTouch;
  }, 5.0f));
  ASSERT_TRUE(game.Tap("SettingButton"));
  game.test.RunSeconds(0.3f);
  ASSERT_TRUE(game.Tap("SettingScreen/Panel/OptionsButton"));
  game.test.RunSeconds(0.3f);
  // Found once by its English text and kept, so that the same object is measured before and after
  // each switch.
  const Text* title = nullptr;
  for (const Text* t : FindObjectsOfType<Text>())
    if (t->text() == "SETTINGS") title = t;
  ASSERT_NE(title, nullptr);
  const float englishWidth = title->preferredWidth();

  ASSERT_TRUE(game.Tap("OptionsScreen/Panel/JapaneseButton"));
  // The switch needs a frame to reach the layout that is measured below.
  game.test.RunFrames(1);
  EXPECT_EQ(Language::Current(), Language::Code::Japanese);
  EXPECT_EQ(PlayerPrefs::GetString(Language::Key), "ja");
  EXPECT_NE(title->preferredWidth(), englishWidth) << "laid out again as 設定";
  EXPECT_EQ(title->lineCount(), 1);

  ASSERT_TRUE(game.Tap("OptionsScreen/Panel/EnglishButton"));
  game.test.RunFrames(1);
  EXPECT_EQ(Language::Current(), Language::Code::English);
  // Back to the first width exactly, so nothing of the Japanese layout is left behind.
  EXPECT_FLOAT_EQ(title->preferredWidth(), englishWidth);
  EXPECT_EQ(PlayerPrefs::GetString(Language::Key), "en");
}

}  // namespace
