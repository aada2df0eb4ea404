#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LogRecorder.h"
#include "TempDir.h"
#include "platform/prefs/DataFile.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;
using State = DataFile::Contents::State;

struct PlaceCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;
};

void PrintTo(const PlaceCase& place, std::ostream* out) { *out << place.name; }

constexpr std::size_t kLimit = 4096;

class InPlaceOfADataFile : public testing::TestWithParam<PlaceCase> {};

// A pipe would hang a blocking open, /dev/zero would read until the memory is gone: each is
// refused at once, and keeping it aside moves what stood there (the link, not /dev/zero).
TEST_P(InPlaceOfADataFile, IsRefusedAtOnceAndMovedAside) {
  const TempDir dir;
  const fs::path file = dir / "state.json";
  GetParam().make(file);

  const DataFile::Contents contents = DataFile::Read(file, kLimit);
  EXPECT_EQ(contents.state, State::Refused);
  EXPECT_NE(contents.error.find(GetParam().reason), std::string::npos) << contents.error;

  const std::string outcome = DataFile::KeepAside(file);
  EXPECT_EQ(outcome.rfind("kept it as " + file.string() + ".corrupt-", 0), 0u) << outcome;
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  EXPECT_EQ(DataFile::Read(file, kLimit).state, State::Missing);
  EXPECT_TRUE(fs::exists("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceOfADataFile,
    testing::Values(PlaceCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
                    PlaceCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                              "not a regular file"},
                    PlaceCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                              "not a regular file"},
                    PlaceCase{"OneByteTooLarge", [](const fs::path& f) { WriteBytes(f, std::string(kLimit + 1, ' ')); },
                              "larger than 4 KiB"},
                    PlaceCase{"HugeSparseFile", [](const fs::path& f) {
                                WriteBytes(f, "");
                                fs::resize_file(f, std::uintmax_t{8} << 30);
                              },
                              "larger than 4 KiB"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(DataFile, ReadsARegularFileUpToTheLimitAndAMissingOneAsMissing) {
  const TempDir dir;
  WriteBytes(dir / "full.json", std::string(kLimit, 'x'));
  const DataFile::Contents full = DataFile::Read(dir / "full.json", kLimit);
  EXPECT_EQ(full.state, State::Read);
  EXPECT_EQ(full.bytes.size(), kLimit);
  EXPECT_EQ(DataFile::Read(dir / "none.json", kLimit).state, State::Missing);
}

// Whatever the store writes it must read back: a store of many keys near the reader's limit
// (written with an indentation per key it would pass the limit) is saved and reopened whole, and
// one past the limit is refused with the file saved before kept.
TEST(PreferencesStoreSize, WhatTheStoreWritesItReadsBackAndALargerSaveIsRefused) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  constexpr int kKeys = 60000;
  for (int i = 0; i < kKeys; ++i) store.SetInt("GameData.Key" + std::to_string(i), i);
  ASSERT_TRUE(store.Save());
  const std::size_t keysBytes = fs::file_size(dir / "prefs.json");
  store.SetString("Filler", std::string(PreferencesStore::MaxFileBytes - keysBytes - 100000, 'x'));
  ASSERT_TRUE(store.Save());
  EXPECT_LE(fs::file_size(dir / "prefs.json"), PreferencesStore::MaxFileBytes);
  {
    const LogRecorder log;
    const PreferencesStore reopened = PreferencesStore::Open(dir.Path());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(reopened.GetInt("GameData.Key" + std::to_string(kKeys - 1)), kKeys - 1);
  }
  const std::string saved = ReadBytes(dir / "prefs.json");

  store.SetString("Huge", std::string(PreferencesStore::MaxFileBytes, 'x'));
  const LogRecorder log;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("more than the 16 MiB"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(ReadBytes(dir / "prefs.json"), saved) << "the file saved before stays";
}

}  // namespace
