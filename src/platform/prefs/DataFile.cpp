/*
 * Read opens a path, lets ReadOpened judge and load the descriptor, and sorts the outcome into
 * Missing, Read or Refused with a reason. KeepAside is the separate path for a file its caller
 * finds damaged: it tries stamped names until a move succeeds or fails for some reason other than
 * a taken name.
 */
#include "platform/prefs/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/prefs/PersistentStorage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxAsideNames = 1000;

std::string Describe(std::string_view step, const fs::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

DataFile::Contents Refused(std::string error) { return {DataFile::Contents::State::Refused, {}, std::move(error)}; }

// The checks use the open descriptor, not the path, so the file judged is the file read even if
// the name is changed meanwhile. The caller closes it.
DataFile::Contents ReadOpened(int fd, std::size_t maxBytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return Refused(std::string("cannot stat it: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Refused("it is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return Refused("it is not a regular file");
  const std::string tooLarge = "it is larger than " + DataFile::SizeText(maxBytes);
  // A file of exactly maxBytes is accepted; one byte more is refused before anything is read.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Refused(tooLarge);
  DataFile::Contents file{DataFile::Contents::State::Read, {}, {}};
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Refused(std::string("cannot read it: ") + std::strerror(errno));
    if (count == 0) return file;
    file.bytes.append(buffer, static_cast<std::size_t>(count));
    if (file.bytes.size() > maxBytes) return Refused(tooLarge);  // it grew while being read
  }
}

// UTC keeps the stamp independent of the local time zone, and the fixed-width fields make names
// sort by time.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Returns 0 or the errno; an existing destination is never replaced.
int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean the call or its flag is unsupported and lead to the fallback; others,
  // EEXIST included, are real answers.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system (or C library, as in the browser) without RENAME_NOREPLACE: look first, which
  // is enough for one player's folder.
  struct stat info {};
  // lstat does not follow links, so even a dangling link counts as a taken name.
  if (lstat(to.c_str(), &info) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

DataFile::Contents DataFile::Read(const fs::path& file, std::size_t maxBytes) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // Only an absent file is Missing; one that exists but cannot be opened is Refused with the
  // reason.
  if (fd < 0 && errno == ENOENT) return {};
  if (fd < 0) return Refused(std::string("cannot open it: ") + std::strerror(errno));
  Contents contents = ReadOpened(fd, maxBytes);
  close(fd);
  return contents;
}

std::string DataFile::KeepAside(const fs::path& file) {
  const std::string stem = file.string() + ".corrupt-" + UtcStamp();
  for (int number = 1; number <= kMaxAsideNames; ++number) {
    // The first try has no number, so a second file within the same second gets "-2".
    const fs::path aside = number == 1 ? stem : stem + "-" + std::to_string(number);
    const int error = MoveWithoutReplacing(file, aside);
    if (error == 0) {
      PersistentStorage::Flush();
      return "kept it as " + aside.string();
    }
    if (error != EEXIST) return "could not keep it aside: " + Describe("moving it to", aside, error);
  }
  return "could not keep it aside: every name up to " + stem + "-" + std::to_string(kMaxAsideNames) + " is taken";
}

// A larger unit is used only when it divides evenly: 16777216 gives "16 MiB", but 1536 gives "1536
// bytes".
std::string DataFile::SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}
