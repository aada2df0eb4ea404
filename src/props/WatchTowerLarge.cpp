/*
 * Takes a stacked tower down by one floor per hit, with shots and blasts both ending in
 * DestroyLowestFloor. Floors fall by themselves, while watchers and coins are lowered here through
 * WatchTowerFloor::Drop. The running drop of each is kept in a list parallel to its own, so that a
 * quick second hit can finish it first. Once no floor is left to fall, the contents are moved out
 * of the tower and the tower is destroyed.
 */
#include "props/WatchTowerLarge.h"

#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "game_common/IBullet.h"
#include "props/Coin.h"
#include "props/WatchTowerFloor.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;
using Libs::BulletPower;

// Any projectile counts here, a gimmick's ball as well as the player's shot.
void WatchTowerLarge::OnTriggerEnter(Collider& other) {
  if (!_isAlive || !other.CompareTag(ConstValue::Tags::Bullet)) return;
  // Searches upwards as well, so the collider may sit on a child of the projectile.
  IBullet* bullet = other.gameObject().GetComponentInParent<IBullet>();
  if (!bullet) return;
  if (bullet->Power() < BulletPower::High) {
    bullet->AddReverseImpact();
    return;
  }
  DestroyLowestFloor();
}

void WatchTowerLarge::AddForce(float /*force*/, const glm::vec3& /*origin*/, float /*radius*/, float /*multiplier*/) {
  if (_isAlive) DestroyLowestFloor();
}

// Relies on `_floors` being listed from the bottom up: the first live floor breaks and the live
// ones after it fall. With three floors, successive hits leave `fallen` at 2, 1 and 0, and the
// third hit ends the tower.
void WatchTowerLarge::DestroyLowestFloor() {
  bool broke = false;
  int fallen = 0;
  for (const Ref<WatchTowerFloor>& floor : _floors) {
    if (!floor || !floor->IsAlive()) continue;
    if (!broke) {
      floor->Break();
      broke = true;
    } else {
      floor->FallDown();
      ++fallen;
    }
  }
  if (fallen > 0) {
    DropWatchers(false);
    DropCoins();
    return;
  }
  _isAlive = false;
  DropWatchers(true);
  DropCoins();
  // Must precede Destroy, which would otherwise take the watchers and coins along as children of
  // the tower.
  LetGoOfContents();
  Destroy(&gameObject());
}

// Each drop plays on the watcher itself, so it outlives the tower.
void WatchTowerLarge::DropWatchers(bool release) {
  // Slot i belongs to watcher i. Slots added here start out null, which means that no drop is
  // under way.
  _watcherDrops.resize(_watchers.size());
  for (size_t i = 0; i < _watchers.size(); ++i) {
    Enemy* watcher = _watchers[i].get();
    if (!watcher) continue;
    Tween& drop = WatchTowerFloor::Drop(*watcher, watcher->transform(), WatcherDropSeconds, _watcherDrops[i]);
    if (!release) continue;
    const Ref<Enemy> released(watcher);
    // Runs when the drop ends, by which time the tower is gone and the watcher may be too. It
    // therefore captures a Ref to the watcher and not `this`, and a watcher killed on the way down
    // is not set chasing.
    drop.OnComplete([released] {
      if (released && released->IsAlive()) released->ChangeMode(Enemy::ActionMode::Movable);
    });
  }
}

void WatchTowerLarge::DropCoins() {
  _coinDrops.resize(_coins.size());
  for (size_t i = 0; i < _coins.size(); ++i) {
    Coin* coin = _coins[i].get();
    if (!coin) continue;
    const Ref<Collider> collider(coin->GetComponent<Collider>());
    WatchTowerFloor::Drop(*coin, coin->transform(), CoinDropSeconds, _coinDrops[i])
        .OnStart([collider] {
          if (collider) collider->SetEnabled(false);
        })
        .OnComplete([collider] {
          if (collider) collider->SetEnabled(true);
        });
  }
}

// What stood on the tower stays in the course when the tower goes.
void WatchTowerLarge::LetGoOfContents() {
  Transform* ground = transform().parent();
  for (const Ref<Enemy>& watcher : _watchers) {
    if (watcher) watcher->transform().SetParent(ground, true);
  }
  for (const Ref<Coin>& coin : _coins) {
    if (coin) coin->transform().SetParent(ground, true);
  }
}

// Goes by the hierarchy, not by `_coins`, so anything placed beneath a tower counts as carried.
bool WatchTowerLarge::Carries(const Obstacle& obstacle) {
  return obstacle.gameObject().GetComponentInParent<WatchTowerLarge>() != nullptr;
}

void WatchTowerLarge::Describe(TypeBuilder<WatchTowerLarge>& t) {
  t.Field("_floors", &WatchTowerLarge::_floors)
      .Field("_watchers", &WatchTowerLarge::_watchers)
      .Field("_coins", &WatchTowerLarge::_coins);
}

}  // namespace App::GameScene::Entities
