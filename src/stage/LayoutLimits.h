#pragma once
// What one layout may hold: far above the largest shipped layout, low enough that a zone wakes
// within a frame and a stage plays in real time. The loader refuses a layout past any of them
// with one line naming it (Register), and so --check-assets lists it.
#include <cstdint>
#include <string>

#include "platform/assets/LoadErrors.h"

struct PrefabNode;

namespace App::GameScene::Libs {

class LayoutLimits {
 public:
  static constexpr uint64_t kEnemiesPerZone = 500;
  static constexpr uint64_t kEnemiesPerStage = 2000;
  static constexpr uint64_t kObjectsPerLayout = 50000;  // every object, those of nested prefabs too

  // Adds a problem for each limit the layout rooted at `root` passes.
  static void Check(const PrefabNode& root, const std::string& file, LoadErrors& problems);
  // Has the loader check every layout (Prefabs/Stages/).
  static void Register();
};

}  // namespace App::GameScene::Libs
