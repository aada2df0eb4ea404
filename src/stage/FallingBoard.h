#pragma once
// A piece of the course that gives way under the runner: it trembles about 1.5 s, then drops with
// the enemies standing on it, and OnStartFalling() lets the stage rebuild the navigation mesh
// without it. The board's solid collider is the part that trembles; a separate trigger volume
// over its surface notices who stands on it.
#include <vector>

#include "game_common/IStandingPiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Enemy;

class FallingBoard final : public Behaviour, public IStandingPiece {
 public:
  static constexpr float TrembleTime = 0.3f;  // reduced by one frame's time per five-frame cycle
  // The layer a fallen board moves to; -1 until the first board has started.
  static int MaskLayer;

  ::Event<>& OnStartFalling() { return _onStartFallingEvent; }
  bool HasFallen() const { return _hasFallen; }
  bool IsDown() const override { return _hasFallen; }
  // The enemies inside the trigger volume now, each once.
  const std::vector<Ref<Enemy>>& Enemies() const { return _enemies; }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(TypeBuilder<FallingBoard>& t);

 private:
  Routine DoFallingDown();
  void Fall();

  Ref<Collider> _trigger;
  Ref<Rigidbody> _rigidbody;
  Ref<Collider> _collider;
  ::Event<> _onStartFallingEvent;
  bool _hasFallen = false;
  std::vector<Ref<Enemy>> _enemies;  // refs: one may be destroyed while it stands here
};

}  // namespace App::GameScene::Entities
