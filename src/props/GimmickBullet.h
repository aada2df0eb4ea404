#pragma once
// A heavy ball that a switch launches along its forward direction. Tagged "Bullet", it hits like a
// shot of Maximum power: enemies die and large towers lose a floor (small towers ignore it). It
// exists for its life time after the launch; a life time of 0 or less keeps it for good.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/IBullet.h"

class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class GimmickBullet final : public Behaviour, public IBullet {
 public:
  static constexpr float ReboundFactor = -0.2f;

  Libs::BulletPower Power() const override { return Libs::BulletPower::Maximum; }
  Transform& BulletTransform() override { return transform(); }
  float Radius() const override { return transform().localScale().x; }
  // Never raised: the ball just goes.
  Libs::BulletEvent& OnDestroyEvent() override { return _onDestoryEvent; }
  void AddReverseImpact() override;

  bool IsActive() const { return _isActive; }
  void OnPushButton();

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<GimmickBullet>& t);

 private:
  Ref<Rigidbody> _rigidbody;
  float _lifeTime = 1.0f;
  float _fireForce = 3000.0f;
  Libs::BulletEvent _onDestoryEvent;
  float _remainSeconds = 0.0f;
  bool _isActive = false;
};

}  // namespace App::GameScene::Entities
