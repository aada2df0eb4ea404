/*
 * Keeps a table from file pattern to check and runs the one that fits a given file. Adding a
 * pattern again replaces its check.
 */
#include "platform/assets/FileRules.h"

#include <map>

namespace {

// Created on first use, so registering from another file's static initialiser works.
std::map<std::string, FileRules::Check, std::less<>>& Checks() {
  static std::map<std::string, FileRules::Check, std::less<>> checks;
  return checks;
}

// "Videos/Clip.mp4" -> "Videos/*.mp4".
std::string FolderPattern(const std::string& relative) {
  const std::filesystem::path path(relative);
  return (path.parent_path() / ("*" + path.extension().string())).generic_string();
}

}  // namespace

void FileRules::Add(const std::string& pattern, Check check) { Checks()[pattern] = std::move(check); }

bool FileRules::Run(const std::filesystem::path& file, const std::string& relative, LoadErrors& problems) {
  auto& checks = Checks();
  auto it = checks.find(relative);
  if (it == checks.end()) it = checks.find(FolderPattern(relative));
  if (it == checks.end()) return false;
  it->second(file, relative, problems);
  return true;
}
