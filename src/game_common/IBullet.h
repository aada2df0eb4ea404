#pragma once
// Anything the player's shot (or a gimmick) launches. Targets find it on the object tagged
// "Bullet" or on one of its parents.
#include "platform/core/Event.h"
#include "game_common/BulletPower.h"

class Transform;

namespace App::GameScene::Entities {

class IBullet;

}  // namespace App::GameScene::Entities

namespace App::GameScene::Libs {

using BulletEvent = ::Event<Entities::IBullet*>;

}  // namespace App::GameScene::Libs

namespace App::GameScene::Entities {

class IBullet {
 public:
  virtual ~IBullet() = default;
  virtual Libs::BulletPower Power() const = 0;
  virtual Transform& BulletTransform() = 0;  // "Transform" would hide the type inside components
  virtual float Radius() const = 0;
  // Raised when the projectile ends. Named apart from the component's OnDestroy hook.
  virtual Libs::BulletEvent& OnDestroyEvent() = 0;
  // The projectile was repelled by something it cannot break.
  virtual void AddReverseImpact() = 0;
};

}  // namespace App::GameScene::Entities
