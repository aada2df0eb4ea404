#pragma once
// The checks of asset files that are not prefabs or data assets (settings, videos). Each reader
// registers the function it reads its file with, and both the game and --check-assets run that
// one function, so they refuse the same files. A check adds every problem it finds.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/assets/LoadErrors.h"

class FileRules {
 public:
  // `relative` is the file's path under the assets folder, as problems name it.
  using Check = std::function<void(const std::filesystem::path& file, const std::string& relative, LoadErrors& problems)>;

  // For one file ("Settings/ads.json"), or for every file of a folder with one extension
  // ("Videos/*.mp4").
  static void Add(const std::string& pattern, Check check);
  // Runs the file's check; false when no check is registered for it.
  static bool Run(const std::filesystem::path& file, const std::string& relative, LoadErrors& problems);
};
