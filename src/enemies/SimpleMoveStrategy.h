#pragma once
// Sends the enemy to one fixed point, every update while enabled.
#include <glm/vec3.hpp>

#include "enemies/IDestination.h"

namespace App::GameScene::Libs::Destinations {

class SimpleMoveStrategy final : public IDestination {
 public:
  explicit SimpleMoveStrategy(const glm::vec3& destination) : _destination(destination) {}

  bool IsEnabled() const override { return _isEnabled; }
  void SetIsEnabled(bool isEnabled) override { _isEnabled = isEnabled; }
  void Update(Entities::Enemy& enemy) override;

 private:
  glm::vec3 _destination;
  bool _isEnabled = false;
};

}  // namespace App::GameScene::Libs::Destinations
