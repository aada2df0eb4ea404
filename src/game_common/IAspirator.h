#pragma once
// Whoever receives what an intake swallowed: the player unit, or a gimmick that ignores it all.
namespace App::GameScene::Entities {
class Enemy;
class EnemyBullet;
class FatCell;
class Obstacle;
}  // namespace App::GameScene::Entities

namespace App::GameScene::Libs {

class IAspirator {
 public:
  virtual ~IAspirator() = default;
  // A whole enemy arrived (its swallowed body reports it).
  virtual void Vacuum(Entities::Enemy& enemy) = 0;
  virtual void Vacuum(Entities::EnemyBullet& bullet) = 0;
  virtual void Vacuum(Entities::Obstacle& obstacle) = 0;
  virtual void Vacuum(Entities::FatCell& fatCell) = 0;
};

}  // namespace App::GameScene::Libs
