#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::string dataDirectory;    // empty: the platform default
  std::string assetsDirectory;  // empty: found beside the binary or in the source tree
  bool verbose = false;
};
