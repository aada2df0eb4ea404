#pragma once
// What the remote configuration selects for the game scene: the stage order variant.
#include <memory>

#include "services/StageOrder.h"

namespace App::Libs {

struct AppConfig {
  // Null when no stage order asset exists for the configured variant.
  std::shared_ptr<App::Scripts::GameScene::Libs::StageOrder> Order;
};

}  // namespace App::Libs
