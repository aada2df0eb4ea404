#pragma once
// Which stage layout a stage number plays: the debug stage plays its own layout; every other
// number is clamped to 1..1000 and repeats over the twenty entries of the stage order.
#include <memory>

namespace App::Scripts::GameScene::Libs {
class StageOrder;
}

namespace App::GameScene::Controllers {

class StageLayouts {
 public:
  static constexpr const char* DefaultOrderPath = "Confs/StageOrderA";
  static constexpr int FallbackLayout = 1;

  // A missing order falls back to the default asset, a short one repeats over what it has, and
  // with no entries at all the first layout is played; each fallback is logged.
  static int LayoutNumber(int stageNo, std::shared_ptr<const App::Scripts::GameScene::Libs::StageOrder> order);
};

}  // namespace App::GameScene::Controllers
