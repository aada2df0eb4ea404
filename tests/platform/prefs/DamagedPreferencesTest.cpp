/*
 * Puts damaged preference files in place and opens a PreferencesStore on them. The damaged file
 * must be moved to a stamped name with its bytes intact, one error must say why, and the store
 * must start empty yet remain usable. The helpers at the top recognise such stamped names and
 * build the damaged JSON. Further tests cover repeated damage, a missing file and temporaries left
 * by a dead process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

#include "DeadPid.h"
#include "LogRecorder.h"
#include "TempDir.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAsidePrefix = "prefs.json.corrupt-";
// A 'd' stands for any digit; 'T' and 'Z' must match literally.
constexpr std::string_view kStampShape = "ddddddddTddddddZ";

bool IsDigits(std::string_view text) {
  // The empty check matters because all_of is true for an empty range, which would let a bare "-"
  // pass as a counter.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The UTC stamp of a "prefs.json.corrupt-yyyymmddThhmmssZ[-n]" name, or "" for any other name.
std::string AsideStamp(std::string_view name) {
  if (!name.starts_with(kAsidePrefix)) return "";
  name.remove_prefix(kAsidePrefix.size());
  // Keeps the loop below from reading past the end of a short name.
  if (name.size() < kStampShape.size()) return "";
  for (std::size_t i = 0; i < kStampShape.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (kStampShape[i] == 'd' ? !digit : name[i] != kStampShape[i]) return "";
  }
  const std::string_view counter = name.substr(kStampShape.size());
  // After the stamp, nothing or "-2" is accepted, while "-", "2" and "-2x" are not.
  if (!counter.empty() && !(counter.front() == '-' && IsDigits(counter.substr(1)))) return "";
  return std::string(name.substr(0, kStampShape.size()));
}

// Uses the layout of the stamp in the file names. Its fields have fixed width and run from year to
// second, so comparing two such strings compares their times.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::vector<std::string> AsideNames(const TempDir& dir) {
  std::vector<std::string> names;
  for (const std::string& name : dir.Entries())
    if (!AsideStamp(name).empty()) names.push_back(name);
  return names;
}

// A file whose values would all be fine but for "bad": nothing of it may be loaded.
std::string WithBadValue(const std::string& bad) {
  // The argument is spliced in as raw JSON, not quoted: "5" yields "bad": 5. The closing braces
  // end "values" and the top level.
  return R"({"version": 1, "values": {"coins": {"int": 5}, "bad": )" + bad + "}}";
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& file)> damage;
  const char* reason;  // has to appear in the logged message
};

DamageCase Bytes(const char* name, std::string bytes, const char* reason) {
  // The bytes are captured by value because the lambda runs during the test, long after this
  // function has returned. The two pointers are merely kept, so they have to be literals or live
  // as long.
  return {name, [bytes](const fs::path& file) { WriteBytes(file, bytes); }, reason};
}

void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedPreferences : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPreferences, AreKeptAsideLoggedAndTheStoreStartsEmpty) {
  const TempDir dir;
  const fs::path file = dir / "prefs.json";
  GetParam().damage(file);
  // Type and bytes are recorded before Open, which moves the file away.
  const bool wasFolder = fs::is_directory(file);
  const std::string damagedBytes = wasFolder ? std::string() : ReadBytes(file);

  const std::string before = UtcNow();
  const LogRecorder log;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  const std::string after = UtcNow();

  // In many cases "coins" is valid by itself, so its absence shows that one bad value discards the
  // whole file.
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("bad"));
  const std::vector<std::string> aside = AsideNames(dir);
  // An assertion that stops the test, since aside[0] is used from here on.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{aside[0]}) << "prefs.json has to be moved, not copied";
  if (wasFolder) {
    EXPECT_EQ(ReadBytes(dir / aside[0] / "inside"), "kept");
  } else {
    EXPECT_EQ(ReadBytes(dir / aside[0]), damagedBytes);
  }
  const std::string stamp = AsideStamp(aside[0]);
  // The stamp has to fall between the times read around Open. Equality is allowed because the
  // clock is read in whole seconds and all three can be the same.
  EXPECT_LE(before, stamp);
  EXPECT_GE(after, stamp);

  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string& message = log.Errors()[0];
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  EXPECT_NE(message.find((dir / aside[0]).string()), std::string::npos) << message;

  // The damaged files hold 5 for "coins", so reading 6 after reopening proves that the new save
  // was loaded.
  store.SetInt("coins", 6);
  ASSERT_TRUE(store.Save());
  // A second recorder, because the first already holds the error from the damaged file.
  const LogRecorder reopenLog;
  EXPECT_EQ(PreferencesStore::Open(dir.Path()).GetInt("coins"), 6);
  EXPECT_TRUE(reopenLog.IsEmpty());
}

// Valid in spite of the helper's name, as "bad" gets a proper int here. Cases built on it
// therefore fail only through the cut or the bytes appended.
const std::string kGood = WithBadValue(R"({"int": 6})");

// The range cases sit just outside their types: 2147483648 is one above the largest 32-bit int,
// 1e39 fits a double but exceeds the largest float of about 3.4e38, and 1e999 exceeds a double as
// well. Strings with a NUL inside are built with an explicit length or count.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPreferences,
    testing::Values(
        Bytes("GarbageBytes", std::string("\x00\xFF\xFEgarbage\x01", 11), "not valid JSON"),
        Bytes("TruncatedJson", kGood.substr(0, kGood.size() / 2), "not valid JSON"),
        Bytes("EmptyFile", "", "not valid JSON"),
        Bytes("TrailingGarbage", kGood + "x", "not valid JSON"),
        Bytes("GarbageAfterANul", kGood + std::string(1, '\0') + "x", "not valid JSON: a NUL byte"),
        Bytes("TopLevelArray", "[1, 2]", "the top level is an array"),
        Bytes("MissingVersion", R"({"values": {"coins": {"int": 5}}})", "\"version\" is missing"),
        Bytes("UnknownVersion", R"({"version": 2, "values": {"coins": {"int": 5}}})", "\"version\" is 2"),
        Bytes("UnexpectedMember", R"({"version": 1, "values": {}, "extra": 0})", "unexpected member \"extra\""),
        Bytes("ValuesNotAnObject", R"({"version": 1, "values": [{"int": 5}]})", "\"values\" is an array"),
        Bytes("UntypedValue", WithBadValue("5"), "value \"bad\" is not an object"),
        Bytes("TwoTypes", WithBadValue(R"({"int": 1, "float": 1.0})"), "value \"bad\" is not an object"),
        Bytes("UnknownType", WithBadValue(R"({"bool": true})"), "unknown type \"bool\""),
        Bytes("IntHoldsAString", WithBadValue(R"({"int": "5"})"), "\"int\" is not a whole number"),
        Bytes("IntHoldsAFraction", WithBadValue(R"({"int": 5.5})"), "\"int\" is not a whole number"),
        Bytes("IntOutOfRange", WithBadValue(R"({"int": 2147483648})"), "\"int\" is not a whole number in 32-bit"),
        Bytes("FloatHoldsABool", WithBadValue(R"({"float": true})"), "\"float\" is not a number"),
        Bytes("FloatOutOfRange", WithBadValue(R"({"float": 1e39})"), "\"float\" is not a number in float range"),
        Bytes("NumberPastDouble", WithBadValue(R"({"float": 1e999})"), "number overflow"),
        Bytes("FloatHoldsAWord", WithBadValue(R"({"float": "nan"})"), "\"float\" is not a number"),
        Bytes("StringHoldsANumber", WithBadValue(R"({"string": 5})"), "\"string\" is not a string"),
        DamageCase{"FolderInPlaceOfTheFile",
                   [](const fs::path& file) {
                     fs::create_directory(file);
                     // Lets the test see that the folder was moved together with its content.
                     WriteBytes(file / "inside", "kept");
                   },
                   "it is a folder"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamagedPreferencesAgain, NeverOverwriteWhatWasKeptAside) {
  const TempDir dir;
  std::set<std::string> damaged;
  // The rounds usually fall within one second and so share a stamp; a name made of the stamp alone
  // would collide.
  for (int round = 0; round < 3; ++round) {
    const std::string bytes = "damaged #" + std::to_string(round);
    WriteBytes(dir / "prefs.json", bytes);
    damaged.insert(bytes);
    const LogRecorder log;
    PreferencesStore::Open(dir.Path());
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  std::set<std::string> kept;
  for (const std::string& name : AsideNames(dir)) kept.insert(ReadBytes(dir / name));
  // Compares contents, not names: an overwritten file would leave fewer than three distinct
  // entries.
  EXPECT_EQ(kept, damaged);
}

TEST(MissingPreferences, AreAnEmptyStoreWithoutAWord) {
  const TempDir dir;
  const LogRecorder log;
  const PreferencesStore store = PreferencesStore::Open(dir.Path());
  EXPECT_FALSE(store.HasKey("GameData.StageNo"));
  // The default differs from zero, so it must be the caller's value that comes back.
  EXPECT_EQ(store.GetInt("GameData.StageNo", 1), 1);
  EXPECT_TRUE(log.IsEmpty());
  // Opening alone must not create a file.
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(LeftoverTemporaries, AreClearedWhenTheStoreOpens) {
  const TempDir dir;
  PreferencesStore store = PreferencesStore::Open(dir.Path());
  store.SetInt("coins", 9);
  ASSERT_TRUE(store.Save());
  // Half a JSON document under a dead process's id, as an interrupted save would leave it. It must
  // be removed without being loaded or reported as damage.
  WriteBytes(dir / ("prefs.json.tmp-" + std::to_string(DeadPid()) + "-0"), R"({"version": 1, "val)");

  const LogRecorder log;
  const PreferencesStore reopened = PreferencesStore::Open(dir.Path());

  EXPECT_EQ(reopened.GetInt("coins"), 9);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
  EXPECT_TRUE(log.IsEmpty());
}

}  // namespace
