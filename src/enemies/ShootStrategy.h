#pragma once
// Fires at the player at random intervals while it is within range horizontally; does not move
// the enemy. A wait that ends with the player out of range still draws the next one.
#include "enemies/IDestination.h"

namespace App::GameScene::Libs::Destinations {

class ShootStrategy final : public IDestination {
 public:
  // `shootRange` in units; `updateSpan` is the mean wait between shots, in seconds. The first wait
  // is short (0.2 to 0.5 s).
  ShootStrategy(float shootRange, float updateSpan);

  bool IsEnabled() const override { return _isEnabled; }
  void SetIsEnabled(bool isEnabled) override { _isEnabled = isEnabled; }
  // Counts the wait down by the frame time; at its end draws the next wait and shoots if in range.
  void Update(Entities::Enemy& enemy) override;

  // The next wait: half a second either side of the mean.
  void SetRecast();
  // Seconds until the next shot.
  float Wait() const { return _wait; }

 private:
  bool _isEnabled = false;
  float _shootRange;  // squared
  float _updateSpan;
  float _wait;
};

}  // namespace App::GameScene::Libs::Destinations
