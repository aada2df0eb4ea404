#include "platform/services/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/prefs/DataFile.h"
#include "platform/prefs/PersistentStorage.h"
#include "platform/services/WallClock.h"

namespace Services::Analytics {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool IsRegular(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& dataDir, std::string session)
    : _file(dataDir.empty() ? std::filesystem::path() : dataDir / FileName), _session(std::move(session)) {}

// O_NONBLOCK: a pipe in the log's place must not hold the game in open() or write().
int EventLog::OpenRegular() {
  // O_NOFOLLOW: a link in the log's place would have the events appended to whatever it names.
  const int fd = open(_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
  if (fd < 0 || IsRegular(fd)) return fd;
  close(fd);
  errno = EINVAL;
  return -1;
}

int EventLog::OpenLog() {
  int fd = OpenRegular();
  if (fd >= 0 || _tailChecked) return fd;
  // Only the first open of a launch looks at what is in the log's place: a folder, a pipe or a
  // device goes aside once and a fresh log starts.
  struct stat info {};
  if (lstat(_file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    const std::string kept = DataFile::KeepAside(_file);
    Debug::LogError(_file.string() + " is not a regular file; " + kept + ", and a fresh log is started");
    _failureLogged = true;
    fd = OpenRegular();
  }
  return fd;
}

bool EventLog::CloseTornLine(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size == 0) return true;
  char last = '\n';
  if (pread(fd, &last, 1, info.st_size - 1) != 1) return false;
  return last == '\n' || WriteAll(fd, "\n");
}

// Returns the descriptor to append to: fd itself, or a fresh file once the full one moved away.
int EventLog::RotateIfFull(int fd, std::size_t lineBytes, std::string& why) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) + lineBytes <= MaxBytes) return fd;
  close(fd);
  const std::filesystem::path rotated = _file.string() + std::string(RotatedSuffix);
  if (rename(_file.c_str(), rotated.c_str()) != 0) {
    why = "it is full and cannot be moved to " + rotated.string() + ": " + std::strerror(errno);
    return -1;
  }
  Debug::Log("analytics: " + _file.string() + " reached " + DataFile::SizeText(MaxBytes) +
                    "; its events moved to " + rotated.string());
  return OpenRegular();
}

bool EventLog::Fail(const std::string& why) {
  if (!_failureLogged) Debug::LogError("analytics: events cannot be added to " + _file.string() + ": " + why +
                                       "; events are dropped without a word until one can be added again");
  _failureLogged = true;
  return false;
}

// A line goes in whole or not at all: what a short write (a full disk) left is cut off again.
bool EventLog::WriteLine(int fd, std::string_view bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  if (WriteAll(fd, bytes)) return true;
  const int error = errno;
  // Should even this fail, the next launch closes the torn line off (CloseTornLine).
  [[maybe_unused]] const int cut = ftruncate(fd, info.st_size);
  errno = error;
  return false;
}

bool EventLog::Append(std::string_view name) {
  const std::lock_guard lock(_mutex);
  if (_file.empty()) return false;
  nlohmann::ordered_json line;
  line["time"] = WallClock::NowIso();
  line["session"] = _session;
  line["name"] = std::string(name);
  const std::string bytes = line.dump() + "\n";
  std::string why;
  int fd = OpenLog();
  if (fd >= 0) fd = RotateIfFull(fd, bytes.size(), why);
  if (fd < 0) return Fail(why.empty() ? std::strerror(errno) : why);
  bool ok = _tailChecked || CloseTornLine(fd);
  _tailChecked = true;
  ok = ok && WriteLine(fd, bytes);
  const int error = errno;
  close(fd);
  if (!ok) return Fail(std::strerror(error));
  PersistentStorage::Flush();
  _failureLogged = false;
  return true;
}

}  // namespace Services::Analytics
