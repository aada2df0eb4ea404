#pragma once
// One game at a time on a data folder: two would each save their own progress over the other's.
// The lock is an flock on "<folder>/instance.lock", held until the process ends, so a killed game
// leaves no stale lock behind.
#include <optional>
#include <string>
#include <utility>

class DataFolderLock {
 public:
  // The lock, or nothing with `error` saying why (another game holds it, or the lock file cannot
  // be made).
  static std::optional<DataFolderLock> Take(const std::string& folder, std::string& error);
  DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept {
    std::swap(_fd, other._fd);
    return *this;
  }
  ~DataFolderLock();

  static constexpr const char* kFileName = "instance.lock";

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd;
};
