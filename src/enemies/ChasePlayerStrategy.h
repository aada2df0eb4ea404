#pragma once
// Walks the enemy after the player, asking for a new path only every `span` updates; an enemy in
// Stay mode only turns to face the player.
#include "enemies/IDestination.h"

namespace App::GameScene::Libs::Destinations {

class ChasePlayerStrategy final : public IDestination {
 public:
  explicit ChasePlayerStrategy(int span) : _span(span) {}

  bool IsEnabled() const override { return _isEnabled; }
  void SetIsEnabled(bool isEnabled) override { _isEnabled = isEnabled; }
  // The first update after enabling refreshes at once.
  void Update(Entities::Enemy& enemy) override;

 private:
  int _span;
  int _updateSpan = 0;
  bool _isEnabled = false;
};

}  // namespace App::GameScene::Libs::Destinations
