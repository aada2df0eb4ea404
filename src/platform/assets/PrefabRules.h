#pragma once
// Checks of a whole compiled prefab, for rules no single field can see (how many enemies a layout
// holds, say). Registered by the folder of files they govern and run by the loader on every load,
// so play and --check-assets refuse the same files. A check adds every problem it finds.
#include <functional>
#include <string>

#include "platform/assets/LoadErrors.h"

struct PrefabNode;

class PrefabRules {
 public:
  using Check = std::function<void(const PrefabNode& root, const std::string& file, LoadErrors& problems)>;

  // For every prefab whose asset path starts with `folder` ("Prefabs/Stages/").
  static void Add(const std::string& folder, Check check);
  // Runs the checks that govern `assetPath`; `file` is how problems name it.
  static void Run(const std::string& assetPath, const PrefabNode& root, const std::string& file, LoadErrors& problems);
};
