// What the bot knows of the course's set pieces: which towers its shot breaks, and where a board
// would give way under it.
#include <glm/geometric.hpp>

#include "AutoplayBot.h"
#include "platform/core/Objects.h"
#include "player/Bag.h"
#include "player/BulletPowerExtension.h"
#include "player/PlayerUnit.h"
#include "props/WatchTower.h"
#include "props/WatchTowerLarge.h"
#include "stage/FallingBoard.h"

namespace {
constexpr float kBoardClearanceMeters = 3.5f;  // a board is 4 wide: this covers standing on it and the step before
}

bool AutoplayBot::TowerAhead(glm::vec3 position, const PlayerUnit& player) const {
  using App::GameScene::Libs::BulletPower;
  const auto* bag = player.GetComponentInChildren<App::GameScene::Entities::Bag>();
  const BulletPower power =
      App::GameScene::Libs::BulletPowerExtension::GetPowerFromBagAmount(bag ? bag->Amount() : 0);
  if (power >= BulletPower::Medium) {
    for (const auto* tower : FindObjectsOfType<App::GameScene::Entities::WatchTower>()) {
      if (tower->IsAlive() && InShotLane(position, tower->transform().position())) return true;
    }
  }
  if (power >= BulletPower::High) {
    for (const auto* tower : FindObjectsOfType<App::GameScene::Entities::WatchTowerLarge>()) {
      if (tower->IsAlive() && InShotLane(position, tower->transform().position())) return true;
    }
  }
  return false;
}

bool AutoplayBot::NearStandingBoard(glm::vec3 position) {
  for (const auto* board : FindObjectsOfType<App::GameScene::Entities::FallingBoard>()) {
    const glm::vec3 offset = board->transform().position() - position;
    if (!board->HasFallen() && glm::length(glm::vec2(offset.x, offset.z)) < kBoardClearanceMeters) return true;
  }
  return false;
}
