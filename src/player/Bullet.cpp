/*
 * Launches a ball and then drives it from the physics step: it grows to its final size, leaves a
 * trail while it is fast and counts its life down. Initialize has to come first, because
 * FixedUpdate returns at once while the life time is still zero. The power chosen there fixes the
 * material, mass and final scale, and that scale in turn sets the trail size and Radius. A rebound
 * changes only the velocity, so the life time keeps running. At its end the listeners are told and
 * the object is destroyed.
 */
#include "player/Bullet.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace App::GameScene::Entities {

using Libs::BulletPower;

namespace {
constexpr float kLifeSeconds = 2.0f;
constexpr float kSpeed = 20.0f;
constexpr float kStartScale = 0.8f;
constexpr float kSpawnScale = 0.1f;    // the first physics step jumps it to 0.9
constexpr float kGrowthPerStep = 0.1f;
constexpr float kMassPerGrade = 7.0f;
constexpr float kTrailMinSpeedSquared = 200.0f;  // a ball slowed by a bounce leaves no trail
constexpr float kTrailMinSize = 0.1f;
constexpr float kReboundFactor = -0.2f;

// Index into the per-power tables; a power outside Minimum..Maximum is logged and fired as Minimum.
int GradeOf(BulletPower power) {
  const int grade = static_cast<int>(power);
  if (grade >= static_cast<int>(BulletPower::Minimum) && grade <= static_cast<int>(BulletPower::Maximum)) return grade;
  Debug::LogError("A bullet cannot be fired with power " + std::to_string(grade) + "; it flies as Minimum");
  return static_cast<int>(BulletPower::Minimum);
}
}  // namespace

void Bullet::Initialize(const glm::vec3& position, const glm::vec3& direction, BulletPower power) {
  const int grade = GradeOf(power);
  _power = static_cast<BulletPower>(grade);
  _desiredScale = GradeScaleTable[grade];
  _scale = kStartScale;
  _lifeTime = kLifeSeconds;
  // With fewer materials than powers, the ball keeps the look it already has.
  if (_renderer && grade < static_cast<int>(_materials.size())) _renderer->SetSharedMaterial(_materials[grade]);
  transform().SetLocalScale(glm::vec3(kSpawnScale));
  transform().SetPosition(position);
  if (_rigidbody) {
    _rigidbody->SetMass(kMassPerGrade * static_cast<float>(grade));
    _rigidbody->SetVelocity(direction * kSpeed);
  }
  if (_effect) _effect->SetStartSize(kTrailMinSize, 2.0f * _desiredScale);
}

void Bullet::AddReverseImpact() {
  // A ball at launch speed 20 comes back at 4; its squared speed of 16 is far below 200, so the
  // trail stops too.
  if (_rigidbody) _rigidbody->SetVelocity(_rigidbody->velocity() * kReboundFactor);
}

void Bullet::FixedUpdate() {
  if (_lifeTime <= 0.0f) return;  // over (or never fired): a frame of two steps must not end it twice
  Grow();
  EmitTrail();
  Age();
}

// Growth starts from 0.8, so a Minimum ball is full size after two steps (0.9, 1.0), while Maximum
// needs about 22. The min stops the last step from overshooting.
void Bullet::Grow() {
  if (_scale >= _desiredScale) return;
  _scale = std::min(_desiredScale, _scale + kGrowthPerStep);
  transform().SetLocalScale(glm::vec3(_scale));
}

void Bullet::EmitTrail() {
  if (!_rigidbody || !_effect) return;
  const glm::vec3 velocity = _rigidbody->velocity();
  if (glm::dot(velocity, velocity) <= kTrailMinSpeedSquared) return;
  _effect->transform().SetLocalPosition(glm::vec3(0.0f, -0.5f * _scale, 0.0f));
  _effect->Emit(1);
}

void Bullet::Age() {
  _lifeTime -= Time::deltaTime();
  if (_lifeTime > 0.0f) return;
  // Raised before Destroy, so listeners still receive a usable bullet and can let go of it.
  _onDestroy.Invoke(this);
  Destroy(&gameObject());
}

void Bullet::Describe(TypeBuilder<Bullet>& t) {
  t.Field("_renderer", &Bullet::_renderer)
      .Field("_materials", &Bullet::_materials)
      .Field("_rigidbody", &Bullet::_rigidbody)
      .Field("_effect", &Bullet::_effect);
}

}  // namespace App::GameScene::Entities
