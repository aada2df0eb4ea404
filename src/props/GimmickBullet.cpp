/*
 * The ball stays idle until OnPushButton gives it one forward push and loads _remainSeconds from
 * _lifeTime. From then on Update counts down and destroys the object once the count drops below
 * zero.
 */
#include "props/GimmickBullet.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace App::GameScene::Entities {

void GimmickBullet::Start() { _isActive = false; }

void GimmickBullet::AddReverseImpact() {
  // A velocity of 10 along an axis becomes -2: reversed, at a fifth of the speed.
  if (_rigidbody) _rigidbody->SetVelocity(_rigidbody->velocity() * ReboundFactor);
}

// A continuous force, acting through one physics step.
void GimmickBullet::OnPushButton() {
  _isActive = true;
  _remainSeconds = _lifeTime;
  if (_rigidbody) _rigidbody->AddForce(transform().forward() * _fireForce, ForceMode::Force);
}

void GimmickBullet::Update() {
  if (!_isActive) return;
  // Tested before the subtraction, so a ball launched with no life time turns inactive here and
  // never reaches Destroy.
  if (_remainSeconds <= 0.0f) {
    _isActive = false;
    return;
  }
  _remainSeconds -= Time::deltaTime();
  if (_remainSeconds < 0.0f) Destroy(&gameObject());
}

void GimmickBullet::Describe(TypeBuilder<GimmickBullet>& t) {
  t.Field("_rigidbody", &GimmickBullet::_rigidbody)
      .Field("_lifeTime", &GimmickBullet::_lifeTime)
      .Field("_fireForce", &GimmickBullet::_fireForce)
      .Method("OnPushButton", &GimmickBullet::OnPushButton);
}

}  // namespace App::GameScene::Entities
