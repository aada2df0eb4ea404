#include "DataDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "nozzle-dash").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local/share/nozzle-dash").string();
}

std::optional<std::string> PrepareDataDirectory(const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error)) {
    if (!fs::is_directory(path, error)) return "it is not a folder";
  } else {
    // The first folder of the path that is missing: when the rest cannot be made, what was made
    // of it goes again, so a refused path leaves nothing behind.
    fs::path firstMade = fs::absolute(path, error);
    while (!firstMade.parent_path().empty() && firstMade.parent_path() != firstMade &&
           !fs::exists(firstMade.parent_path(), error)) {
      firstMade = firstMade.parent_path();
    }
    fs::create_directories(path, error);
    if (error) {
      std::error_code ignored;
      if (fs::is_directory(firstMade, ignored)) fs::remove_all(firstMade, ignored);
      return error.message();
    }
    ::chmod(path.c_str(), 0700);
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) return "it is not writable";
  return std::nullopt;
}

std::string FindAssetsDirectory(const std::string& executablePath, const std::string& sourceTreeAssets) {
  std::error_code error;
  // The canonical path follows links to the real binary; the path passed in serves when that
  // fails.
  const fs::path exe = fs::canonical("/proc/self/exe", error);
  const fs::path base = error ? fs::path(executablePath).parent_path() : exe.parent_path();
  // Beside the binary (a build folder), then where cmake --install puts them, then the source tree.
  const fs::path installed = base.parent_path() / "share/nozzle-dash/assets";
  for (const fs::path& candidate : {base / "assets", base.parent_path() / "assets", installed, fs::path(sourceTreeAssets)}) {
    if (fs::is_regular_file(candidate / "Scenes/BootScene.json", error)) return candidate.string();
  }
  return {};
}
