/*
 * Tests PreferencesStore through its public calls and the prefs.json it leaves in a temporary
 * folder. The usual path is to open a store on the folder, set values, save, open a second store
 * on the same folder and compare. Setters change memory only, and Save alone brings the changes to
 * the file. Other tests write the file by hand, cap the file size to make saves fail, or put a
 * file where the folder should be, and count the messages a LogRecorder collects.
 */
#include "platform/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "FileSizeLimit.h"
#include "LogRecorder.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Floats are compared by their bits because == treats 0.0 and -0.0 as equal, which would hide a
// lost sign.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The store must have been opened on the same folder, or the reopened one reads something else.
// EXPECT is used because ASSERT needs a function that returns void.
PreferencesStore SavedAndReopened(const PreferencesStore& store, const TempDir& dir) {
  EXPECT_TRUE(store.Save());
  return PreferencesStore::Open(dir.Path());
}

// Quotes, backslashes, control characters and multi-byte text all need care in JSON. The nul is
// added as a string of its own, since a nul inside the literal would end the conversion there.
const std::string kAwkwardText = "say \"hi\" \\ back\\slash\n\ttab, caf\u00e9, \u65e5\u672c\u8a9e, \U0001F3AE, nul:" +
                                 std::string(1, '\0') + "end";

TEST(PreferencesStore, ValuesSurviveSaveAndReopen) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("GameData.StageNo", 42);
  store.SetInt("min", std::numeric_limits<std::int32_t>::min());
  store.SetInt("max", std::numeric_limits<std::int32_t>::max());
  store.SetFloat("MasterVolume.Bgm", 0.1f);
  store.SetFloat("negative zero", -0.0f);
  store.SetString("text", kAwkwardText);
  store.SetString("\u30ad\u30fc \"quoted\" key", "");

  const PreferencesStore reopened = SavedAndReopened(store, dir);

  EXPECT_EQ(reopened.GetInt("GameData.StageNo"), 42);
  EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  // The default of 7 differs from the stored value, so a key lost in saving cannot pass by
  // accident.
  EXPECT_EQ(Bits(reopened.GetFloat("MasterVolume.Bgm", 7.0f)), Bits(0.1f));
  EXPECT_EQ(Bits(reopened.GetFloat("negative zero", 7.0f)), Bits(-0.0f));
  EXPECT_EQ(reopened.GetString("text"), kAwkwardText);
  // An empty string is a stored value, not an absent key: the key exists and the caller's default
  // is not used.
  EXPECT_TRUE(reopened.HasKey("\u30ad\u30fc \"quoted\" key"));
  EXPECT_EQ(reopened.GetString("\u30ad\u30fc \"quoted\" key", "default"), "");
}

TEST(PreferencesStore, EveryFloatReadsBackBitIdentical) {
  // Values where a decimal round trip tends to go wrong: the neighbours 16777216 and 16777218
  // around the end of exact whole numbers, the smallest and largest magnitudes, both zeros, and
  // infinities, for which JSON has no number.
  std::vector<float> values = {0.1f, 1.0f / 3.0f, 0.0f, -0.0f, 1.0f, 16777216.0f, 16777218.0f,
                               std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), std::nextafter(1.0f, 2.0f)};
  const unsigned seed = std::random_device{}();
  // The seed differs on each run, so a failure has to print it to be repeatable.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The 15 chosen values are filled up to 20000 with random bit patterns, which reach exponents
  // across the whole range.
  while (values.size() < 20000) {
    // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes, hence
    // the inner cast.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // NaN has many bit patterns and the store is not asked to keep the exact one, so it is left
    // out here and tested below with isnan.
    if (!std::isnan(value)) values.push_back(value);
  }
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

  const PreferencesStore reopened = SavedAndReopened(store, dir);

  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(Bits(reopened.GetFloat("f" + std::to_string(i))), Bits(values[i])) << "value " << values[i];
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
}

TEST(PreferencesStore, WritesTheDocumentedTypedJsonWithShortDecimals) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("coins", 5);
  store.SetFloat("volume", 0.1f);
  store.SetString("name", "x");
  ASSERT_TRUE(store.Save());

  // Comparing parsed documents ignores spacing and key order. It still catches long decimals: 0.1f
  // widened to double is about 0.10000000149, which is not equal to the 0.1 expected here.
  const nlohmann::json file = nlohmann::json::parse(ReadBytes(dir / "prefs.json"));
  EXPECT_EQ(file, nlohmann::json::parse(R"({"version": 1, "values": {
      "coins": {"int": 5}, "volume": {"float": 0.1}, "name": {"string": "x"}}})"));
}

TEST(PreferencesStore, AGetOfAnotherTypeGivesTheDefaultAndASetOfAnotherTypeReplaces) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("int", 7);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "text");
  store.SetInt("changes", 1);
  // The second set replaces the value together with its type, so "changes" no longer answers as an
  // int.
  store.SetString("changes", "now a string");

  const PreferencesStore reopened = SavedAndReopened(store, dir);

  // The same checks run on the store that was filled and on the one read back, so both must keep
  // the types apart.
  for (const PreferencesStore* s : std::initializer_list<const PreferencesStore*>{&store, &reopened}) {
    EXPECT_EQ(s->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s->GetString("int", "default"), "default");
    EXPECT_EQ(s->GetInt("float", -1), -1);
    EXPECT_EQ(s->GetString("float", "default"), "default");
    EXPECT_EQ(s->GetInt("string", -1), -1);
    EXPECT_EQ(s->GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(s->GetInt("changes", -1), -1);
    EXPECT_EQ(s->GetString("changes"), "now a string");
    for (const char* key : {"int", "float", "string", "changes"}) EXPECT_TRUE(s->HasKey(key)) << key;
  }
}

// A value of another type than the game reads (a hand-edited file, an older build) is said once
// per key, naming it, and stays stored as it was.
TEST(PreferencesStore, AValueOfAnotherTypeIsSaidOncePerKeyAndKept) {
  const TempDir dir;
  WriteBytes(dir / "prefs.json",
             R"({"version": 1, "values": {"GameData.StageNo": {"float": 4.5}, "GameData.NumCoins": {"string": "12"}}})");
  const PreferencesStore store = PreferencesStore::Open(dir.Path());
  // The recorder starts after the file is opened, so it counts only what the gets say.
  const LogRecorder log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store.GetInt("GameData.StageNo", 1), 1);
    EXPECT_EQ(store.GetInt("GameData.NumCoins", 0), 0);
  }
  // Six wrong reads, three for each of two keys, must give two warnings, in the order the keys
  // were first read.
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[0].find("\"GameData.StageNo\" holds a number, not a whole number"), std::string::npos)
      << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[1].find("\"GameData.NumCoins\" holds a text"), std::string::npos) << log.Warnings()[1];
  // The right getter still finds the value, so the failed int reads neither converted nor removed
  // it.
  EXPECT_FLOAT_EQ(store.GetFloat("GameData.StageNo"), 4.5f);
}

// A full disk fails every save; that is said once, and again only after a save went through.
TEST(PreferencesStore, AFailingSaveIsSaidOnceUntilASaveSucceeds) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetString("name", std::string(200, 'x'));
  const LogRecorder log;
  {
    // The 200 characters alone exceed 16 bytes, so each save under this cap fails.
    const FileSizeLimit disk(16);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.Save());
  }
  // Five failures give one error. The save that succeeds next rearms the message, so the failure
  // after it brings the count to two.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(store.Save());
  {
    const FileSizeLimit disk(16);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(PreferencesStore, MissingKeysGiveTheCallersDefault) {
  const TempDir dir;
  const PreferencesStore store = PreferencesStore::Open(dir.Path());
  EXPECT_FALSE(store.HasKey("Settings.Vibration"));
  EXPECT_EQ(store.GetInt("Settings.Vibration", 1), 1);
  // Without a default from the caller, a missing int reads as 0.
  EXPECT_EQ(store.GetInt("Settings.Vibration"), 0);
  EXPECT_EQ(store.GetFloat("MasterVolume.Se", 1.0f), 1.0f);
  EXPECT_EQ(store.GetString("name", "nobody"), "nobody");
}

TEST(PreferencesStore, DeletedKeysStayDeletedAfterSave) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that was never set must do nothing and leave the others alone.
  store.DeleteKey("never there");

  PreferencesStore reopened = SavedAndReopened(store, dir);
  EXPECT_TRUE(reopened.HasKey("a"));
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_EQ(reopened.GetString("c"), "3");

  reopened.DeleteAll();
  EXPECT_FALSE(reopened.HasKey("a"));
  // DeleteAll has to reach the file too, which is only seen by saving and opening again.
  const PreferencesStore emptied = SavedAndReopened(reopened, dir);
  EXPECT_FALSE(emptied.HasKey("a"));
  EXPECT_FALSE(emptied.HasKey("c"));
}

TEST(PreferencesStore, ChangesReachTheFileOnlyThroughSave) {
  const TempDir dir;
  {
    // The store goes out of scope with a set and a delete still unsaved. Its destructor must not
    // write them, so the later open sees the state of the one Save.
    PreferencesStore store = PreferencesStore::Open(dir.Path());
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    store.DeleteKey("saved");
  }
  const PreferencesStore reopened = PreferencesStore::Open(dir.Path());
  EXPECT_EQ(reopened.GetInt("saved"), 1);
  EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(PreferencesStore, KeepsItsFilesPrivate) {
  const TempDir dir;
  // Neither folder level exists yet, so both have to be created, and both must be closed to other
  // users.
  const fs::path dataDir = dir / "nested" / "nozzle-dash";
  PreferencesStore store = PreferencesStore::Open(dataDir);
  EXPECT_FALSE(fs::exists(dataDir / "prefs.json")) << "opening alone writes nothing";
  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());

  EXPECT_EQ(ModeOf(dir / "nested"), 0700u);
  EXPECT_EQ(ModeOf(dataDir), 0700u);
  EXPECT_EQ(ModeOf(dataDir / "prefs.json"), 0600u);
}

TEST(PreferencesStore, RefusesKeysAndStringsThatAreNotUtf8) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("good", 1);
  const LogRecorder log;
  // Each breaks UTF-8 in its own way: a byte that never occurs, an overlong form of nul, a
  // surrogate, a code point above U+10FFFF, a sequence cut short after valid text, and a lone
  // continuation byte.
  for (const std::string bad : {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xE2\x82", "\x80"}) {
    store.SetString("text", bad);
    store.SetInt(bad, 1);
    EXPECT_FALSE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey(bad));
  }
  // Six bad strings, each used once as a value and once as a key, give twelve errors; the HasKey
  // calls with a bad key must add none.
  EXPECT_EQ(log.Errors().size(), 12u);
  EXPECT_NE(log.Errors().front().find("\"text\" is not valid UTF-8"), std::string::npos) << log.Errors().front();

  // The refused entries must not spoil the store: it still saves, and the good key comes back.
  const PreferencesStore reopened = SavedAndReopened(store, dir);
  EXPECT_EQ(reopened.GetInt("good"), 1);
}

TEST(PreferencesStore, AFailedSaveKeepsThePreviousFileAndSaysSo) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("GameData.NumCoins", 10);
  ASSERT_TRUE(store.Save());
  const std::string saved = ReadBytes(dir / "prefs.json");
  // A value of 1 MiB is far above the 64 KiB cap, so the save fails after part of it has been
  // written.
  store.SetString("big", std::string(1 << 20, 'x'));

  const LogRecorder log;
  bool ok = true;
  {
    const FileSizeLimit limit(64 * 1024);
    ok = store.Save();
  }

  EXPECT_FALSE(ok);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find((dir / "prefs.json").string()), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(ReadBytes(dir / "prefs.json"), saved);
  // The half-written temporary must be gone as well, leaving only the file saved before.
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
}

TEST(PreferencesStore, AStoreInMemoryOnlyReportsThatItSavedNothing) {
  // A store made without Open has no folder. Sets and gets work, while Save returns false with a
  // warning, not an error.
  PreferencesStore store;
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins"), 3);
  const LogRecorder log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(PreferencesStore, AnUnusableDataFolderIsLoggedAndSavesFail) {
  const TempDir dir;
  WriteBytes(dir / "file", "not a folder");
  const LogRecorder log;
  // Open still returns a store when the folder cannot be used; the error comes at once, and Save
  // keeps failing afterwards.
  PreferencesStore store = PreferencesStore::Open(dir / "file");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find((dir / "file").string()), std::string::npos) << log.Errors()[0];

  store.SetInt("coins", 3);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
}

}  // namespace
