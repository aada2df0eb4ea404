/*
 * Write runs a fixed chain: create a temporary, fill and sync it, rename it over the target, sync
 * the folder, then flush persistent storage. Helpers report failures as errno values or finished
 * messages, and the first failure ends the chain. CheckWritable uses only the creation step, and
 * RemoveLeftovers recognises the same temporary names by prefix and suffix, so the naming in
 * CreateTemporary and IsLeftoverSuffix must change together.
 */
#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/prefs/PersistentStorage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 1000;

std::string Describe(std::string_view step, const fs::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// A bare name such as "save.json" has an empty parent, which cannot be opened as a folder, so "."
// stands for it.
fs::path FolderOf(const fs::path& target) {
  const fs::path parent = target.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string TemporaryPrefix(const fs::path& target) { return target.filename().string() + ".tmp-"; }

struct Temporary {
  int fd = -1;
  fs::path path;
  std::string error;
};

Temporary CreateTemporary(const fs::path& target, AtomicFile::Access access) {
  const mode_t mode = access == AtomicFile::Access::OwnerOnly ? 0600 : 0666;
  // The counter keeps names apart within this process; O_EXCL keeps them apart from everyone else.
  static std::atomic<unsigned> counter{0};
  // For target "save.json" and process 4242 the first name is "save.json.tmp-4242-0".
  const std::string stem = (FolderOf(target) / TemporaryPrefix(target)).string() + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path path = stem + std::to_string(counter++);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return {fd, path, {}};
    // Only a taken name is worth another attempt; an error such as a missing folder would come
    // back for the next name too.
    if (errno != EEXIST) return {-1, path, Describe("could not create the temporary file", path, errno)};
  }
  return {-1, {}, "could not find a free temporary name beside " + target.string()};
}

int WriteAll(int fd, std::string_view bytes) {
  // write may accept only part of the data: if 4 of 10 bytes go out, the loop continues with the
  // remaining 6.
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // Zero progress on a non-empty buffer is turned into an error, as retrying could loop forever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int Sync(int fd) {
  while (fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Returns what went wrong, or an empty string; the descriptor is closed either way.
std::string FillAndClose(const Temporary& temporary, std::string_view bytes) {
  // Names the step that failed first; a later close error never replaces a write or sync error.
  std::string_view step = "could not write";
  int error = WriteAll(temporary.fd, bytes);
  if (error == 0) step = "could not sync", error = Sync(temporary.fd);
  // Linux releases the descriptor even when close reports EINTR.
  if (close(temporary.fd) != 0 && error == 0 && errno != EINTR) step = "could not close", error = errno;
  return error == 0 ? std::string() : Describe(step, temporary.path, error);
}

int SyncFolder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = Sync(fd);
  close(fd);
  return error;
}

// "<pid>-<n>" of a process that no longer runs; a live writer's temporary is left alone.
bool IsLeftoverSuffix(std::string_view suffix) {
  const auto dash = suffix.find('-');
  // Refuses suffixes with an empty half, such as "-3" or "12-".
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == suffix.size()) return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string_view pid = suffix.substr(0, dash);
  const std::string_view number = suffix.substr(dash + 1);
  // Nine digits always fit a 32-bit pid_t, so the conversion below cannot overflow.
  if (pid.size() > 9 || !std::all_of(pid.begin(), pid.end(), isDigit)) return false;
  if (!std::all_of(number.begin(), number.end(), isDigit)) return false;
  // Signal 0 tests for existence without sending anything. Failing with EPERM means the process
  // lives under another user, so only ESRCH counts as gone.
  return kill(static_cast<pid_t>(std::stol(std::string(pid))), 0) != 0 && errno == ESRCH;
}

}  // namespace

AtomicFile::Result AtomicFile::Write(const fs::path& target, std::string_view bytes, Access access) {
  const Temporary temporary = CreateTemporary(target, access);
  if (temporary.fd < 0) return {false, temporary.error};
  std::string error = FillAndClose(temporary, bytes);
  // The rename comes after the data sync; the other way round, a power loss could leave the
  // target's name on incomplete data.
  if (error.empty() && rename(temporary.path.c_str(), target.c_str()) != 0)
    error = Describe("could not rename " + temporary.path.string() + " to", target, errno);
  if (!error.empty()) {
    unlink(temporary.path.c_str());
    return {false, error};
  }
  // By now the rename has used up the temporary's name, so there is nothing to unlink on this
  // path.
  if (const int syncError = SyncFolder(FolderOf(target)); syncError != 0)
    return {false, Describe("wrote " + target.string() + " but could not sync its folder", FolderOf(target), syncError)};
  PersistentStorage::Flush();
  return {true, {}};
}

AtomicFile::Result AtomicFile::CheckWritable(const fs::path& target) {
  std::error_code ignored;
  if (fs::is_directory(target, ignored)) return {false, "cannot write " + target.string() + ": it is a folder"};
  const Temporary temporary = CreateTemporary(target, Access::OwnerOnly);
  if (temporary.fd < 0) return {false, temporary.error};
  close(temporary.fd);
  unlink(temporary.path.c_str());
  return {true, {}};
}

// A folder that cannot be listed ends the loop quietly, and failed deletions are ignored.
void AtomicFile::RemoveLeftovers(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && IsLeftoverSuffix(std::string_view(name).substr(prefix.size())))
      unlink(it->path().c_str());
  }
}
