/*
 * Converts between power steps and bag units by a factor of 7: 20 units give 20 / 7 = 2, Medium.
 */
#include "player/BulletPowerExtension.h"

#include <algorithm>

namespace App::GameScene::Libs {

int BulletPowerExtension::ToBagAmount(BulletPower self) { return static_cast<int>(self) * Threshold; }

BulletPower BulletPowerExtension::GetPowerFromBagAmount(int amount) {
  // 35 units would give step 5; the clamp holds it at 4.
  const int step = std::clamp(amount / Threshold, static_cast<int>(BulletPower::Minimum),
                              static_cast<int>(BulletPower::Maximum));
  return static_cast<BulletPower>(step);
}

}  // namespace App::GameScene::Libs
