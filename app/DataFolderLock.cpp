/*
 * Takes an flock on a file inside the data folder without waiting, and gives it up by closing the
 * descriptor.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::optional<DataFolderLock> DataFolderLock::Take(const std::string& folder, std::string& error) {
  const std::string file = (std::filesystem::path(folder) / kFileName).string();
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "its lock file " + file + " cannot be opened: " + std::strerror(errno);
    return std::nullopt;
  }
  int result;
  while ((result = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    // Saved first, because close may change errno before the message is chosen.
    const int why = errno;
    close(fd);
    error = why == EWOULDBLOCK ? "another Nozzle Dash is using it" : "it cannot be locked: " + std::string(std::strerror(why));
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  // A moved-from lock holds -1 and has nothing to close.
  if (_fd >= 0) close(_fd);
}
