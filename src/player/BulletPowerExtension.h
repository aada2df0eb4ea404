#pragma once
// Shot strength measured in bag units: every 7 units raise the power one step.
#include "game_common/BulletPower.h"

namespace App::GameScene::Libs {

class BulletPowerExtension {
 public:
  static constexpr int Threshold = 7;

  // None gives -7, Maximum 28.
  static int ToBagAmount(BulletPower self);
  // Truncating division, clamped to Minimum..Maximum: any amount, even a negative one, arms a shot.
  static BulletPower GetPowerFromBagAmount(int amount);
};

}  // namespace App::GameScene::Libs
