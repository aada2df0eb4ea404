/*
 * Brings a small tower down in one of two ways, with `_isAlive` letting only the first of them
 * run. A strong enough shot starts BreakTower, which spreads the collapse over time, while a blast
 * through AddForce finishes it within the call. Either way the watcher goes first, SwapBlock turns
 * the blocks into debris, and the destroy event is raised before the tower is destroyed.
 */
#include "props/WatchTower.h"

#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"
#include "props/Garbage.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;
using Libs::BulletPower;

// Only the player's own shot counts: a gimmick's ball tagged "Bullet" passes by.
void WatchTower::OnTriggerEnter(Collider& other) {
  if (!_isAlive || !other.CompareTag(ConstValue::Tags::Bullet)) return;
  auto* bullet = other.gameObject().GetComponent<Bullet>();
  if (!bullet) return;
  if (bullet->Power() < BulletPower::Medium) {
    bullet->AddReverseImpact();
    return;
  }
  // Lowered before the collapse starts, so further hits during it are ignored and IsDown answers
  // true at once.
  _isAlive = false;
  KillWatcher();
  App::Libs::GameSound::Play(App::Libs::SoundIds::TowerBreak);
  StartRoutine(BreakTower(BlockDelay));
}

void WatchTower::AddForce(float /*force*/, const glm::vec3& /*origin*/, float /*radius*/, float /*multiplier*/) {
  if (!_isAlive) return;
  _isAlive = false;
  KillWatcher();
  App::Libs::GameSound::Play(App::Libs::SoundIds::TowerBreak);
  for (const Ref<Rigidbody>& block : _blocks) {
    if (block) SwapBlock(*block, FirstDebrisLife, BlastForce);
  }
  _onDestroyEvent.Invoke(BlastForce);
  Destroy(&gameObject());
}

void WatchTower::KillWatcher() {
  if (!_watcher) return;
  _watcher->CreateRagdoll();
  _watcher->RemoveSelf();
}

// The blocks tumble free first; each is then swapped for debris in turn.
Routine WatchTower::BreakTower(float delay) {
  for (const Ref<Rigidbody>& block : _blocks) {
    if (block) block->SetIsKinematic(false);
  }
  float lifeTime = FirstDebrisLife;
  float force = FirstDebrisForce;
  for (const Ref<Rigidbody>& block : _blocks) {
    co_await Seconds(delay);
    if (block) SwapBlock(*block, lifeTime, force);
    lifeTime += 1.0f;
    force *= 0.5f;
  }
  // The force has been halved once more after the last block. Three blocks get lives of 1, 2 and 3
  // s and forces of 50, 25 and 12.5, and the event carries 6.25, about 0.21 s after the shot. An
  // empty slot still takes its turn.
  _onDestroyEvent.Invoke(force);
  Destroy(&gameObject());
}

// The debris takes over the block's position and scale but not its rotation. The block is only
// switched off, not destroyed.
void WatchTower::SwapBlock(Rigidbody& block, float lifeTime, float force) const {
  Garbage::Create(_garbagePrefab, block.transform().position(), block.transform().localScale(), lifeTime, force);
  block.gameObject().SetActive(false);
}

void WatchTower::Describe(TypeBuilder<WatchTower>& t) {
  t.Field("_watcher", &WatchTower::_watcher)
      .Field("_garbagePrefab", &WatchTower::_garbagePrefab)
      .Field("_blocks", &WatchTower::_blocks)
      .Field("_onDestroyEvent", &WatchTower::_onDestroyEvent);
}

}  // namespace App::GameScene::Entities
