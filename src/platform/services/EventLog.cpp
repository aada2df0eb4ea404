#include "platform/services/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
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

}  // namespace

EventLog::EventLog(const std::filesystem::path& dataDir, std::string session)
    : _file(dataDir.empty() ? std::filesystem::path() : dataDir / FileName), _session(std::move(session)) {}

bool EventLog::CloseTornLine(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size == 0) return true;
  char last = '\n';
  if (pread(fd, &last, 1, info.st_size - 1) != 1) return false;
  return last == '\n' || WriteAll(fd, "\n");
}

bool EventLog::Append(std::string_view name) {
  const std::lock_guard lock(_mutex);
  if (_file.empty()) return false;
  nlohmann::ordered_json line;
  line["time"] = WallClock::NowIso();
  line["session"] = _session;
  line["name"] = std::string(name);
  const std::string bytes = line.dump() + "\n";
  const int fd = open(_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok && !_tailChecked) ok = _tailChecked = CloseTornLine(fd);
  ok = ok && WriteAll(fd, bytes);
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!ok) Debug::LogError("analytics: the event " + std::string(name) + " could not be added to " + _file.string() +
                           ": " + std::strerror(error));
  return ok;
}

}  // namespace Services::Analytics
