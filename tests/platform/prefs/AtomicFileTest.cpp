/*
 * Exercises AtomicFile against a real temporary folder: the bytes and permissions of a finished
 * write, the state after a failed one, and the clearing of old temporaries. After a write the
 * tests list the whole folder, because a stray temporary is as much a failure as wrong contents.
 * Failures are provoked for real, with a missing folder, a folder in the target's place and a
 * capped file size. The umask and the file size cap belong to the whole process, so the tests that
 * change them put them back.
 */
#include "platform/prefs/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "DeadPid.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// The mask drops the file type bits and keeps the permissions with the setuid, setgid and sticky
// bits.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(AtomicFile, WritesTheExactBytesPrivatelyAndReplacesTheOldFile) {
  const TempDir dir;
  const fs::path target = dir / "prefs.json";
  // The old contents are longer than the new, so writing over them without truncating would leave
  // a visible tail; the 0644 set next must not carry over to the new file.
  WriteBytes(target, "old contents that are longer than the new ones");
  chmod(target.c_str(), 0644);
  // The length is given because the string holds a nul byte; without it the string would end after
  // "new".
  const std::string bytes("new\0bytes\n", 10);

  const AtomicFile::Result result = AtomicFile::Write(target, bytes);

  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(ReadBytes(target), bytes);
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
}

// A save stays the player's alone whatever the umask; an output the player asked for takes the
// umask's usual mode, as any program's would.
TEST(AtomicFile, AnOutputTakesTheUmasksModeWhileASaveStaysPrivate) {
  const TempDir dir;
  struct Case {
    mode_t umask;
    AtomicFile::Access access;
    mode_t mode;
  };
  // umask can only be read by setting it, so this call also fetches the value restored at the end.
  const mode_t before = umask(022);
  int n = 0;
  // The usual mode is 0666 without the umask's bits: 022 gives 0644, 002 gives 0664 and 077 gives
  // 0600. The last case repeats 002 with OwnerOnly, where the umask must make no difference.
  for (const Case c : {Case{022, AtomicFile::Access::Umask, 0644}, Case{002, AtomicFile::Access::Umask, 0664},
                       Case{077, AtomicFile::Access::Umask, 0600}, Case{002, AtomicFile::Access::OwnerOnly, 0600}}) {
    umask(c.umask);
    // Each case writes a new name, so its mode cannot come from a file an earlier case left.
    const fs::path target = dir / ("file" + std::to_string(++n));
    ASSERT_TRUE(AtomicFile::Write(target, "bytes", c.access));
    EXPECT_EQ(ModeOf(target), c.mode) << "umask " << std::oct << c.umask;
  }
  umask(before);
}

TEST(AtomicFile, WritesAnEmptyFile) {
  const TempDir dir;
  const AtomicFile::Result result = AtomicFile::Write(dir / "empty", "");
  ASSERT_TRUE(result) << result.error;
  EXPECT_TRUE(fs::is_regular_file(dir / "empty"));
  EXPECT_EQ(fs::file_size(dir / "empty"), 0u);
}

struct FailureCase {
  const char* name;
  const char* target;                           // inside the test's folder
  std::function<void(const TempDir&)> arrange;  // makes the write to target fail
  const char* namedInError;                     // entry of the folder the message has to name
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class AtomicFileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AtomicFileFailure, LeavesTheFolderAsItWasAndSaysWhy) {
  const TempDir dir;
  const std::string oldBytes = "the previous contents";
  GetParam().arrange(dir);
  // Taken after arrange, so what the case itself set up counts as the state to preserve.
  const std::set<std::string> before = dir.Entries();
  const fs::path target = dir / GetParam().target;
  // False for a missing target and for a folder, so old bytes are compared only in the case that
  // had a file.
  const bool hadFile = fs::is_regular_file(target);

  AtomicFile::Result result;
  {
    // Every case also caps the file size, which only bites the case that writes past it.
    const FileSizeLimit limit(64 * 1024);
    // 256 KiB is four times the cap, so the write gets partway and then fails, as on a full disk.
    result = AtomicFile::Write(target, std::string(256 * 1024, 'x'));
  }

  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find((dir / GetParam().namedInError).string()), std::string::npos) << result.error;
  EXPECT_EQ(dir.Entries(), before) << "a temporary was left behind or the target was touched";
  if (hadFile) {
    EXPECT_EQ(ReadBytes(target), oldBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    testing::Values(
        FailureCase{"MissingFolder", "missing/target", [](const TempDir&) {}, "missing"},
        FailureCase{"FolderInPlaceOfTheTarget", "target",
                    [](const TempDir& dir) {
                      fs::create_directory(dir / "target");
                      // With a file inside, the folder is not empty, so it cannot be quietly
                      // removed to make room for the target.
                      WriteBytes(dir / "target" / "inside", "kept");
                    },
                    "target"},
        FailureCase{"DiskFullHalfwayThrough", "target",
                    [](const TempDir& dir) { WriteBytes(dir / "target", "the previous contents"); }, "target"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(AtomicFile, RemovesOnlyTheTemporariesOfProcessesThatAreGone) {
  const TempDir dir;
  // A temporary is named after its target, then ".tmp-", the writer's process id and a number; the
  // id tells whether its writer can still be using it.
  const std::string dead = "prefs.json.tmp-" + std::to_string(DeadPid()) + "-3";
  const std::string live = "prefs.json.tmp-" + std::to_string(getpid()) + "-0";
  // Besides the dead and live temporaries there is the target itself, a name without a process id
  // after ".tmp-", and a temporary of another target. Only the dead one may go.
  for (const std::string& name : {dead, live, std::string("prefs.json"), std::string("prefs.json.tmp-backup"),
                                 std::string("other.json.tmp-1-1")})
    WriteBytes(dir / name, name);

  AtomicFile::RemoveLeftovers(dir / "prefs.json");

  EXPECT_EQ(dir.Entries(), (std::set<std::string>{live, "prefs.json", "prefs.json.tmp-backup", "other.json.tmp-1-1"}));
  EXPECT_EQ(ReadBytes(dir / "prefs.json"), "prefs.json");
}

}  // namespace
