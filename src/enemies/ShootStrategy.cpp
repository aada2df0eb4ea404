/*
 * Runs a countdown that ends in a range check and perhaps a shot by the enemy. The wait stands
 * still while the strategy is disabled or the enemy is dead.
 */
#include "enemies/ShootStrategy.h"

#include <glm/geometric.hpp>

#include "enemies/Enemy.h"
#include "enemies/PlayerTransform.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace App::GameScene::Libs::Destinations {

namespace {
constexpr float kFirstWaitMin = 0.2f;
constexpr float kFirstWaitMax = 0.5f;
constexpr float kRecastSpread = 0.5f;
}  // namespace

ShootStrategy::ShootStrategy(float shootRange, float updateSpan)
    : _shootRange(shootRange * shootRange),
      _updateSpan(updateSpan),
      _wait(Random::Range(kFirstWaitMin, kFirstWaitMax)) {}

// A span of 2 gives 1.5 to 2.5 s.
void ShootStrategy::SetRecast() { _wait = Random::Range(_updateSpan - kRecastSpread, _updateSpan + kRecastSpread); }

void ShootStrategy::Update(Entities::Enemy& enemy) {
  if (!_isEnabled || !enemy.IsAlive()) return;
  _wait -= Time::deltaTime();
  if (_wait > 0.0f) return;
  // Drawn before the player lookup, so a missing or distant player costs a full wait rather than a
  // check each frame.
  SetRecast();
  Transform* player = PlayerTransform();
  if (!player) return;
  glm::vec3 offset = player->position() - enemy.transform().position();
  offset.y = 0.0f;
  if (glm::dot(offset, offset) <= _shootRange) enemy.Shoot(*player);
}

}  // namespace App::GameScene::Libs::Destinations
