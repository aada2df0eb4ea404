#pragma once
// A copy of the game's assets in a folder of its own, for tests that break or change one of them.
#include <unistd.h>

#include <filesystem>
#include <string>

class AssetsCopy {
 public:
  AssetsCopy() {
    std::filesystem::remove_all(_dir);
    std::filesystem::copy(NOZZLE_ASSETS_DIR, _dir, std::filesystem::copy_options::recursive);
  }
  ~AssetsCopy() { std::filesystem::remove_all(_dir); }
  AssetsCopy(const AssetsCopy&) = delete;
  AssetsCopy& operator=(const AssetsCopy&) = delete;
  std::filesystem::path operator/(const std::string& path) const { return _dir / path; }
  std::string root() const { return _dir.string(); }

 private:
  std::filesystem::path _dir = std::filesystem::temp_directory_path() /
                               ("nozzle-assets-copy-" + std::to_string(::getpid()) + "-" + std::to_string(++_count));
  static inline int _count = 0;
};
