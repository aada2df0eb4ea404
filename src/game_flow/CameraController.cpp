/*
 * Chooses between two virtual cameras by priority alone: the player camera rests at 10 while the
 * bullet camera moves between 5 and 20. SetPlayer aims both cameras and subscribes to the player's
 * shots; each shot then reports its own end, which keeps the count of bullets in flight.
 */
#include "game_flow/CameraController.h"

#include "game_flow/PlayerTracker.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "game_common/IBullet.h"
#include "player/PlayerUnit.h"

namespace App::GameScene::Controllers {

using Entities::IBullet;
using Entities::PlayerUnit;

void CameraController::Initialize() {
  if (_playerCamera) _playerCamera->SetPriority(PriorityNormal);
  if (_bulletCamera) _bulletCamera->SetPriority(PriorityDisable);
  _numBullets = 0;
}

void CameraController::SetPlayer(PlayerUnit& player) {
  _player = &player;
  Transform& tracker = CreateTracker(player);
  for (VirtualCamera* camera : {_playerCamera.get(), _bulletCamera.get()}) {
    if (!camera) continue;
    camera->SetLookAt(&player.transform());
    camera->SetFollow(&tracker);
  }
  // With the flag off no shot is reported here, so the bullet camera keeps its low priority.
  if (_enableTargetGroup) player.OnCreateBullet().Add(this, &CameraController::OnCreateBullet);
}

Transform& CameraController::CreateTracker(PlayerUnit& player) {
  GameObject* go = GameObject::Create("Player Tracker");
  go->AddComponent<Entities::PlayerTracker>()->SetTarget(player.transform());
  return go->transform();
}

void CameraController::OnCreateBullet(IBullet* bullet) {
  bullet->OnDestroyEvent().Add(this, &CameraController::OnDestroyBullet);
  _numBullets += 1;
  if (_bulletCamera) _bulletCamera->SetPriority(PriorityOverride);
}

void CameraController::OnDestroyBullet(IBullet* /*bullet*/) {
  _numBullets -= 1;
  // With two shots in flight the count goes 2, 1, 0, and the view returns to the player at 0, not
  // when the first bullet ends.
  if (_numBullets <= 0 && _bulletCamera) _bulletCamera->SetPriority(PriorityDisable);
}

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Field("_playerCamera", &CameraController::_playerCamera)
      .Field("_bulletCamera", &CameraController::_bulletCamera)
      .Field("_enableTargetGroup", &CameraController::_enableTargetGroup);
}

}  // namespace App::GameScene::Controllers
