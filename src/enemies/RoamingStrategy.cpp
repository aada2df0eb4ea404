/*
 * Picks a random point, sends the enemy there and picks another once it is near, with
 * _setDestination marking whether a point has gone out yet.
 */
#include "enemies/RoamingStrategy.h"

#include <glm/geometric.hpp>
#include <spdlog/fmt/fmt.h>

#include "enemies/Enemy.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace App::GameScene::Libs::Destinations {

// _area is declared first, so GetDestination can already read it. The first enabled update redraws
// this point before the enemy gets one.
RoamingStrategy::RoamingStrategy(const Rect& area) : _area(area), _destination(GetDestination()) {}

void RoamingStrategy::Update(Entities::Enemy& enemy) {
  if (!_isEnabled || !IsArrive(enemy.transform().position())) return;
  _setDestination = true;
  _destination = GetDestination();
  enemy.SetDestination(_destination);
}

glm::vec3 RoamingStrategy::GetDestination() const {
  const float x = Random::Range(_area.min().x, _area.max().x);
  const float z = Random::Range(_area.min().y, _area.max().y);
  Debug::Log(fmt::format("X0={0} y0={1}", x, z));
  return {x, 0.0f, z};
}

bool RoamingStrategy::IsArrive(const glm::vec3& pos) const {
  if (!_setDestination) return true;
  const glm::vec3 d = pos - _destination;
  return glm::dot(d, d) < 1.0f;
}

}  // namespace App::GameScene::Libs::Destinations
