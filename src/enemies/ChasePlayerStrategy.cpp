/*
 * Counts updates down and sends the enemy to the player's current position when the count runs
 * out.
 */
#include "enemies/ChasePlayerStrategy.h"

#include "enemies/Enemy.h"
#include "enemies/PlayerTransform.h"
#include "platform/core/Transform.h"

namespace App::GameScene::Libs::Destinations {

using Entities::Enemy;

void ChasePlayerStrategy::Update(Enemy& enemy) {
  if (!_isEnabled) return;
  if (enemy.Mode() == Enemy::ActionMode::Stay) {
    enemy.LookAtPlayer();
    return;
  }
  _updateSpan -= 1;
  if (_updateSpan > 0) return;
  // With a span of 3, updates 1, 4 and 7 refresh.
  _updateSpan = _span;
  if (const Transform* player = PlayerTransform()) enemy.SetDestination(player->position());
}

}  // namespace App::GameScene::Libs::Destinations
