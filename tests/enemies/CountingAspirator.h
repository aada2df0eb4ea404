#pragma once
// A receiver of swallowed things that only counts what arrives, for scenes without a player.
#include <vector>

#include "game_common/IAspirator.h"

class CountingAspirator final : public App::GameScene::Libs::IAspirator {
 public:
  void Vacuum(App::GameScene::Entities::Enemy& enemy) override { enemies.push_back(&enemy); }
  void Vacuum(App::GameScene::Entities::EnemyBullet&) override { ++bullets; }
  void Vacuum(App::GameScene::Entities::Obstacle&) override { ++obstacles; }
  void Vacuum(App::GameScene::Entities::FatCell& cell) override { cells.push_back(&cell); }

  std::vector<App::GameScene::Entities::Enemy*> enemies;
  std::vector<App::GameScene::Entities::FatCell*> cells;
  int bullets = 0;
  int obstacles = 0;
};
