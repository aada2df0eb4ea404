/*
 * Creates a uniquely named folder and deletes its whole tree on destruction, ignoring errors
 * because a destructor must not throw.
 */
#include "ScratchFolder.h"

#include <cstdlib>

#include "platform/services/TaskScheduler.h"

std::unique_ptr<ScratchFolder> ScratchFolder::Make(const std::string& prefix, std::string& error) {
  std::error_code code;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
  std::string pattern = (temporary / (prefix + "-XXXXXX")).string();
  // Replaces the six X's in place, so afterwards the pattern holds the real path.
  if (code || !mkdtemp(pattern.data())) {
    error = "no fresh data folder could be made under " + temporary.string();
    return nullptr;
  }
  return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern));
}

ScratchFolder::~ScratchFolder() {
  Services::TaskScheduler::WaitIdle();
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}
