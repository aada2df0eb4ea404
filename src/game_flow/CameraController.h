#pragma once
// The stage's camera rig: a player camera and a bullet camera that takes over while any of the
// player's shots is in flight. Both follow a ground-level tracker and look at the player.
#include "game_common/ICameraRig.h"
#include "platform/core/Ref.h"

class Transform;
class VirtualCamera;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {
class IBullet;
class PlayerUnit;
}  // namespace App::GameScene::Entities

namespace App::GameScene::Controllers {

class CameraController final : public ICameraRig {
 public:
  static constexpr int PriorityNormal = 10;
  static constexpr int PriorityDisable = 5;
  static constexpr int PriorityOverride = 20;

  void Initialize() override;
  void SetPlayer(Entities::PlayerUnit& player) override;
  // A new "Player Tracker" object following the player at ground level; returns its transform.
  static Transform& CreateTracker(Entities::PlayerUnit& player);
  void OnCreateBullet(Entities::IBullet* bullet);
  void OnDestroyBullet(Entities::IBullet* bullet);

  static void Describe(TypeBuilder<CameraController>& t);

 private:
  Ref<VirtualCamera> _playerCamera;
  Ref<VirtualCamera> _bulletCamera;
  bool _enableTargetGroup = true;
  Ref<Entities::PlayerUnit> _player;
  int _numBullets = 0;
};

}  // namespace App::GameScene::Controllers
