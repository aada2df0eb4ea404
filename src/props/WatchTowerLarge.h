#pragma once
// A tower of stacked floors with watchers and coins on top. Each shot of High power or more (or a
// gimmick's ball) breaks the lowest floor that stands, and everything above drops one floor
// height: floors, watchers, coins (which cannot be swallowed while they drop). When the last floor
// breaks the watchers land and start to chase, and the tower is gone. Weaker shots bounce.
#include <memory>
#include <vector>

#include "game_common/IStandingPiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "props/IDestructible.h"

class Tween;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Coin;
class Enemy;
class Obstacle;
class WatchTowerFloor;

class WatchTowerLarge final : public Behaviour, public Libs::IDestructible, public IStandingPiece {
 public:
  static constexpr float WatcherDropSeconds = 1.0f;
  static constexpr float CoinDropSeconds = 0.8f;

  bool IsAlive() const { return _isAlive; }
  bool IsDown() const override { return !_isAlive; }
  void DestroyLowestFloor();
  // The coins a tower carries are its own: no respawner takes them as templates.
  static bool Carries(const Obstacle& obstacle);

  void AddForce(float force, const glm::vec3& origin, float radius, float multiplier) override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<WatchTowerLarge>& t);

 private:
  void DropWatchers(bool release);
  void DropCoins();
  void LetGoOfContents();

  std::vector<Ref<WatchTowerFloor>> _floors;
  std::vector<Ref<Enemy>> _watchers;
  std::vector<Ref<Coin>> _coins;
  bool _isAlive = true;
  std::vector<std::shared_ptr<Tween>> _watcherDrops;
  std::vector<std::shared_ptr<Tween>> _coinDrops;
};

}  // namespace App::GameScene::Entities
