#pragma once
// A small tower of blocks with one watcher on top. A player's shot of Medium power or more brings
// it down: the watcher dies, the blocks give way and are replaced by debris one after another
// (each later piece lives longer and is thrown more gently), then OnDestroyEvent() carries the
// last force to whoever listens (a link, or listeners wired in the layout). A weaker shot bounces.
#include <memory>
#include <vector>

#include "game_common/IStandingPiece.h"
#include "platform/assets/WiredEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "props/IDestructible.h"

class Prefab;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Enemy;

class WatchTower final : public Behaviour, public Libs::IDestructible, public IStandingPiece {
 public:
  using DestructionEvent = WiredEvent<float>;

  static constexpr float BlockDelay = 0.07f;
  static constexpr float FirstDebrisLife = 1.0f;
  static constexpr float FirstDebrisForce = 50.0f;
  static constexpr float BlastForce = 300.0f;

  DestructionEvent& OnDestroyEvent() { return _onDestroyEvent; }
  bool IsAlive() const { return _isAlive; }
  bool IsDown() const override { return !_isAlive; }

  // Breaks at once, every block thrown hard.
  void AddForce(float force, const glm::vec3& origin, float radius, float multiplier) override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<WatchTower>& t);

 private:
  void KillWatcher();
  Routine BreakTower(float delay);
  void SwapBlock(Rigidbody& block, float lifeTime, float force) const;

  Ref<Enemy> _watcher;
  std::shared_ptr<Prefab> _garbagePrefab;
  std::vector<Ref<Rigidbody>> _blocks;
  DestructionEvent _onDestroyEvent;
  bool _isAlive = true;
};

}  // namespace App::GameScene::Entities
