/*
 * Backs a test with a directory of asset files: the constructor picks its root, Write creates
 * files and any missing subfolders, and the destructor deletes the whole tree.
 */
#pragma once
// A temporary assets folder written by a test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class AssetFolder {
 public:
  AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nozzle-assets-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so on success pattern holds the real path.
    _root = mkdtemp(pattern.data()) ? pattern : "/tmp/nozzle-assets";
  }
  ~AssetFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  void Write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(_root) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::string& root() const { return _root; }

 private:
  std::string _root;
};
