#include "player/PlayerUnit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/trigonometric.hpp>

#include "foundation/RigidbodyExtensions.h"
#include "game_flow/ConstValue.h"
#include "game_flow/Vibration.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "player/AspirationArea.h"
#include "player/Bag.h"
#include "player/Bullet.h"
#include "player/BulletPowerExtension.h"
#include "stage/EnemyActivator.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;
using App::Libs::Vibration;
using Libs::BulletPower;

namespace {
constexpr const char* kPrefabPath = "Prefabs/Humans/PlayerUnit";
constexpr float kSharpTurnDegrees = 20.0f;
constexpr float kSharpTurnFactor = 0.5f;
constexpr float kGroundNudge = 0.05f;  // per step, keeps the runner pressed onto the ground
constexpr float kImpactForce = 250.0f;
}  // namespace

float PlayerUnit::VelocityModifier = PlayerUnit::DefaultVelocityModifier;
float PlayerUnit::VacuumingVelocityModifier = PlayerUnit::DefaultVacuumingVelocityModifier;

PlayerUnit* PlayerUnit::Create() {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(kPrefabPath);
  GameObject* object = prefab ? Instantiate(*prefab) : nullptr;
  PlayerUnit* unit = object ? object->GetComponent<PlayerUnit>() : nullptr;
  if (!unit) {
    Debug::LogError(std::string("The player unit cannot be made from '") + kPrefabPath + "'");
    Destroy(object);
  }
  return unit;
}

Transform* PlayerUnit::Aspirator() const { return _aspirator.get(); }

void PlayerUnit::SetPosition(const Transform& pos) { transform().SetPositionAndRotation(pos.position(), pos.rotation()); }

void PlayerUnit::Run() {
  if (_isRunning) return;
  _isRunning = true;
  if (_bag) _bag->SetIsOn(true);
  if (_animator) {
    _animator->ResetTrigger(ConstValue::Anim::Idle);
    _animator->SetTrigger(ConstValue::Anim::Run);
  }
}

void PlayerUnit::Stop() {
  if (!_isRunning) return;
  _isRunning = false;
  if (_bag) _bag->SetIsOn(false);
  if (_animator) {
    _animator->ResetTrigger(ConstValue::Anim::Run);
    _animator->SetTrigger(ConstValue::Anim::Idle);
  }
  if (_rigidbody) {
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    _rigidbody->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void PlayerUnit::Dance() {
  if (_animator) _animator->SetTrigger(ConstValue::Anim::Clear);
}

// Moves along the gesture's heading, not the present facing, so a sharp turn still goes where the
// finger points, at half speed while the body turns.
void PlayerUnit::Move(const Libs::Direction& dir) {
  if (!_rigidbody) return;
  const glm::vec3 start = _rigidbody->position();
  if (_aspirationArea) _aspirationArea->Enable(true);
  const float diff = Quillbase::Extensions::RotateToDirectionY(*_rigidbody, dir.Angle, MaxRotationAngle);
  float factor = std::fabs(diff) < kSharpTurnDegrees ? 1.0f : kSharpTurnFactor;
  if (_bag && _bag->IsVacuuming()) factor *= VacuumingVelocityModifier;
  const float heading = glm::radians(dir.Angle);
  const glm::vec3 step = glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * (dir.Distance * VelocityModifier * factor);
  // The gait follows the gesture, the turn and the intake, not the tuned base speed.
  if (_animator) _animator->SetSpeed(std::min(dir.Distance * factor, 1.0f));
  _rigidbody->MovePosition(start + step - glm::vec3(0.0f, kGroundNudge, 0.0f));
}

void PlayerUnit::AddImpact(const glm::vec3& direction) {
  if (_rigidbody) _rigidbody->AddForce(direction * kImpactForce, ForceMode::Force);
}

void PlayerUnit::AddBagAmount(int qt) {
  if (!_bag) return;
  _bag->Add(qt);
  _currentPower = Libs::BulletPowerExtension::GetPowerFromBagAmount(_bag->Amount());
  _observer.Invoke(_currentPower);
}

void PlayerUnit::Shoot() {
  if (!_bag || _bag->Amount() <= 0) return;
  _bag->Clear();
  Bullet* bullet = Fire(_currentPower);
  _currentPower = BulletPower::None;
  _observer.Invoke(BulletPower::None);
  if (bullet) _onCreateBullet.Invoke(bullet);
}

Bullet* PlayerUnit::Fire(BulletPower power) {
  GameObject* shot = _bulletPrefab ? Instantiate(*_bulletPrefab) : nullptr;
  Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr;
  if (!bullet) {
    Debug::LogError("PlayerUnit '" + name() + "' has no bullet template carrying a Bullet");
    Destroy(shot);
    return nullptr;
  }
  const glm::vec3 muzzle = _aspirator ? _aspirator->position() : transform().position();
  bullet->Initialize(muzzle, transform().forward(), power);
  if (_shotEffect) _shotEffect->Play();
  Vibration::Vibrate(Vibration::Kind::Shot);
  return bullet;
}

void PlayerUnit::Start() {
  ReportMissingReferences();
  _isValid = true;
  _isAlive = true;
  if (_bag) {
    _bag->Initialize();
    _bag->SetIsOn(false);
  }
  _currentPower = BulletPower::None;
  _isRunning = false;
}

void PlayerUnit::Update() {
  if (!_isAlive || transform().position().y >= ConstValue::DeathThresholdHeight) return;
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  _isAlive = false;
  gameObject().SetActive(false);
}

void PlayerUnit::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::Goal)) {
    _isInGoal = true;
    return;
  }
  if (!other.CompareTag(ConstValue::Tags::EnemyGroupActivation)) return;
  if (auto* activator = other.GetComponent<Libs::StageZones::EnemyActivator>()) activator->Activate();
}

// Leaving the goal counts too, in case the entry was missed.
void PlayerUnit::OnTriggerExit(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::Goal)) _isInGoal = true;
}

// The figure's body material is this unit's own; let it go with the unit. A dead unit is
// inactive, so inactive children are searched as well.
void PlayerUnit::OnDestroy() {
  if (Renderer* body = GetComponentInChildren<Renderer>(true)) body->SetMaterial(nullptr);
}

void PlayerUnit::ReportMissingReferences() const {
  const std::pair<const char*, bool> references[] = {
      {"_animator", static_cast<bool>(_animator)},         {"_rigidbody", static_cast<bool>(_rigidbody)},
      {"_bag", static_cast<bool>(_bag)},                   {"_aspirationArea", static_cast<bool>(_aspirationArea)},
      {"_aspirator", static_cast<bool>(_aspirator)},       {"_bulletPrefab", static_cast<bool>(_bulletPrefab)},
      {"_shotEffect", static_cast<bool>(_shotEffect)}};
  for (const auto& [field, present] : references) {
    if (!present) Debug::LogError("PlayerUnit '" + name() + "' has no " + field + "; what needs it is skipped");
  }
}

void PlayerUnit::Describe(TypeBuilder<PlayerUnit>& t) {
  t.Field("_animator", &PlayerUnit::_animator)
      .Field("_rigidbody", &PlayerUnit::_rigidbody)
      .Field("_bag", &PlayerUnit::_bag)
      .Field("_aspirationArea", &PlayerUnit::_aspirationArea)
      .Field("_aspirator", &PlayerUnit::_aspirator)
      .Field("_bulletPrefab", &PlayerUnit::_bulletPrefab)
      .Field("_shotEffect", &PlayerUnit::_shotEffect);
}

}  // namespace App::GameScene::Entities
