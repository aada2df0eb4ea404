#pragma once

namespace App::GameScene::Libs::UpdateDispatchers {

// Something a zone drives once per frame instead of through its own Update.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void UpdateObject() = 0;
};

}  // namespace App::GameScene::Libs::UpdateDispatchers
