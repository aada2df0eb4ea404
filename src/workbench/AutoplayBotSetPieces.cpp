// What the bot knows of the course's set pieces: which towers its shot breaks, and where a board
// would give way under it. The pieces are the layout's, so they are looked up once per stage.
#include <glm/geometric.hpp>

#include "workbench/AutoplayBot.h"
#include "platform/core/GameObject.h"
#include "player/Bag.h"
#include "player/BulletPowerExtension.h"
#include "player/PlayerUnit.h"
#include "props/WatchTower.h"
#include "props/WatchTowerLarge.h"
#include "stage/FallingBoard.h"
#include "stage/Stage.h"

namespace {

constexpr float kBoardClearanceMeters = 3.5f;  // a board is 4 wide: this covers standing on it and the step before
constexpr float kBoardHalfDiagonalMeters = 2.85f;  // so the square's corners count too

// Every piece of that kind in the stage, active now or not.
template <class T>
std::vector<Ref<const T>> PiecesOf(const App::GameScene::Entities::Stage& stage) {
  std::vector<Ref<const T>> pieces;
  stage.gameObject().Walk([&](GameObject& go) {
    for (const T* piece : go.GetComponents<T>()) pieces.emplace_back(piece);
    return true;
  });
  return pieces;
}

template <class T>
bool Standing(const T* piece) {
  return piece && piece->gameObject().activeInHierarchy();
}

}  // namespace

void AutoplayBot::LearnSetPieces(const Stage& stage) {
  _towers = PiecesOf<App::GameScene::Entities::WatchTower>(stage);
  _largeTowers = PiecesOf<App::GameScene::Entities::WatchTowerLarge>(stage);
  _boards.clear();
  for (const auto& board : PiecesOf<App::GameScene::Entities::FallingBoard>(stage)) {
    const glm::vec3 at = board->transform().position();
    _boards.push_back({board, glm::vec2(at.x, at.z)});
  }
}

bool AutoplayBot::TowerAhead(glm::vec3 position, const PlayerUnit& player) const {
  using App::GameScene::Libs::BulletPower;
  const auto* bag = BagOf(player);
  const BulletPower power =
      App::GameScene::Libs::BulletPowerExtension::GetPowerFromBagAmount(bag ? bag->Amount() : 0);
  if (power >= BulletPower::Medium) {
    for (const auto& tower : _towers) {
      if (Standing(tower.get()) && tower->IsAlive() && InShotLane(position, tower->transform().position())) return true;
    }
  }
  if (power >= BulletPower::High) {
    for (const auto& tower : _largeTowers) {
      if (Standing(tower.get()) && tower->IsAlive() && InShotLane(position, tower->transform().position())) return true;
    }
  }
  return false;
}

bool AutoplayBot::NearStandingBoard(glm::vec3 position) const {
  for (const auto& [board, at] : _boards) {
    if (Standing(board.get()) && !board->HasFallen() && glm::length(at - glm::vec2(position.x, position.z)) < kBoardClearanceMeters) {
      return true;
    }
  }
  return false;
}

bool AutoplayBot::FallenBoardAt(glm::vec2 point) const {
  for (const auto& [board, at] : _boards) {
    if (board && board->HasFallen() && glm::length(at - point) < kBoardHalfDiagonalMeters) return true;
  }
  return false;
}
