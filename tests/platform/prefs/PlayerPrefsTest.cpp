/*
 * Tests the static PlayerPrefs front end, whose state is shared by the whole process, both with
 * and without an open store. Separate PreferencesStore objects prepare or read the file, so the
 * checks see what is really on disk.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "LogRecorder.h"
#include "TempDir.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

class PlayerPrefsTest : public testing::Test {
 protected:
  // Resets the shared state for the next test. It runs before _dir is destroyed, so the store is
  // closed while its folder still exists.
  void TearDown() override { PlayerPrefs::Close(); }
  TempDir _dir;
};

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreValuesLiveInMemoryAndSaveSaysSo) {
  EXPECT_EQ(PlayerPrefs::GetInt("GameData.StageNo", 1), 1);
  // Asking with a default must not create the key.
  EXPECT_FALSE(PlayerPrefs::HasKey("GameData.StageNo"));
  PlayerPrefs::SetInt("GameData.StageNo", 4);
  PlayerPrefs::SetFloat("MasterVolume.Bgm", 0.5f);
  PlayerPrefs::SetString("name", "runner");
  EXPECT_EQ(PlayerPrefs::GetInt("GameData.StageNo", 1), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("MasterVolume.Bgm", 1.0f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "runner");

  const LogRecorder log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(PlayerPrefsTest, OpenLoadsTheFileAndSaveWritesIt) {
  PreferencesStore earlier = PreferencesStore::Open(_dir.Path());
  earlier.SetInt("GameData.NumCoins", 120);
  earlier.SetInt("Settings.Vibration", 0);
  ASSERT_TRUE(earlier.Save());
  // Set in memory before Open, this 1 must give way to the 120 in the file.
  PlayerPrefs::SetInt("GameData.NumCoins", 1);

  PlayerPrefs::Open(_dir.Path());
  EXPECT_EQ(PlayerPrefs::GetInt("GameData.NumCoins"), 120) << "what was set before Open is dropped";
  PlayerPrefs::SetInt("GameData.NumCoins", 121);
  PlayerPrefs::SetFloat("MasterVolume.Se", 0.25f);
  PlayerPrefs::DeleteKey("Settings.Vibration");
  ASSERT_TRUE(PlayerPrefs::Save());

  const PreferencesStore reopened = PreferencesStore::Open(_dir.Path());
  EXPECT_EQ(reopened.GetInt("GameData.NumCoins"), 121);
  EXPECT_EQ(reopened.GetFloat("MasterVolume.Se"), 0.25f);
  EXPECT_FALSE(reopened.HasKey("Settings.Vibration"));
}

TEST_F(PlayerPrefsTest, CloseDropsUnsavedValuesAndFallsBackToMemory) {
  PlayerPrefs::Open(_dir.Path());
  PlayerPrefs::SetInt("saved", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 2);
  // Never saved, so "saved" has to return when the file is opened again below.
  PlayerPrefs::DeleteAll();

  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
  // The default of -1 cannot be mistaken for the 2 that was set but not saved.
  EXPECT_EQ(PlayerPrefs::GetInt("unsaved", -1), -1);

  PlayerPrefs::Open(_dir.Path());
  EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

}  // namespace
