/*
 * Gives tests a scratch folder as an object whose lifetime is the folder's lifetime, plus helpers
 * that read and write whole files as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // name is complete only after the call.
    std::string name = (std::filesystem::temp_directory_path() / "nozzle-prefs-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + name);
    _path = name;
  }
  ~TempDir() {
    std::error_code error;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(_path, error);
  }
  // Two copies would own one folder, and the first to be destroyed would remove it under the
  // other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  // Names of the entries directly inside the folder.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
