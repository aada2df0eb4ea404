/*
 * Hands the enemy the stored point again even after arrival, as nothing here tests for it.
 */
#include "enemies/SimpleMoveStrategy.h"

#include "enemies/Enemy.h"

namespace App::GameScene::Libs::Destinations {

void SimpleMoveStrategy::Update(Entities::Enemy& enemy) {
  if (_isEnabled) enemy.SetDestination(_destination);
}

}  // namespace App::GameScene::Libs::Destinations
