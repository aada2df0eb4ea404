/*
 * Steers a physics body from one-finger gestures and keeps the bag, the armed power and the bomb
 * flag in step with what the intake swallows. Swallowed things arrive through the Vacuum
 * overloads, which fill the bag or apply a prop's effect; Shoot later turns the whole bag into one
 * projectile and hands it to the listeners. Run and Stop switch intake, hum and gait together
 * behind one flag. Start resets that flag and the bag, so Run belongs after it. Each template
 * reference is tested before use, so a unit that lacks one still works without that part.
 */
#include "player/PlayerUnit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "enemies/Enemy.h"
#include "foundation/AngleExtensions.h"
#include "foundation/RigidbodyExtensions.h"
#include "game_common/ConstValue.h"
#include "game_common/GameSound.h"
#include "game_common/GlobalVar.h"
#include "game_common/SoundIds.h"
#include "game_common/Vibration.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "player/AspirationArea.h"
#include "player/Bag.h"
#include "player/Bomb.h"
#include "player/Bullet.h"
#include "player/BulletPowerExtension.h"
#include "props/Goal.h"
#include "props/Obstacle.h"
#include "stage/EnemyActivator.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;
using App::Libs::Vibration;
using Libs::BulletPower;
using Libs::VacuumEventKind;
namespace SoundIds = App::Libs::SoundIds;

namespace {
// Compared with the size of the value RotateToDirectionY returns, whatever its sign; exactly 20
// already counts as sharp.
constexpr float kSharpTurnDegrees = 20.0f;
constexpr float kSharpTurnFactor = 0.5f;
constexpr float kGroundNudge = 0.05f;  // per step, keeps the runner pressed onto the ground
constexpr float kImpactForce = 250.0f;
constexpr float kBombDropAhead = 1.6f;
constexpr float kBombDropHeight = 1.0f;
}  // namespace

float PlayerUnit::VelocityModifier = PlayerUnit::DefaultVelocityModifier;
float PlayerUnit::VacuumingVelocityModifier = PlayerUnit::DefaultVacuumingVelocityModifier;

PlayerUnit* PlayerUnit::Create() {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(PrefabPath);
  GameObject* object = prefab ? Instantiate(*prefab) : nullptr;
  PlayerUnit* unit = object ? object->GetComponent<PlayerUnit>() : nullptr;
  if (!unit) {
    Debug::LogError(std::string("The player unit cannot be made from '") + PrefabPath + "'");
    // Also reached with a null object, when loading or instantiating failed. Otherwise this
    // removes a copy that carries no PlayerUnit and would stay in the scene.
    Destroy(object);
  }
  return unit;
}

// Null when the template sets no aspirator, so callers must check.
Transform* PlayerUnit::Aspirator() const { return _aspirator.get(); }

void PlayerUnit::SetPosition(const Transform& pos) { transform().SetPositionAndRotation(pos.position(), pos.rotation()); }

void PlayerUnit::Run() {
  // Makes repeated calls harmless: the Run trigger is set once per start, not again on each
  // steering step.
  if (_isRunning) return;
  _isRunning = true;
  if (_bag) _bag->SetIsOn(true);
  App::Libs::GameSound::SetHum(true);
  if (_animator) {
    // A Stop shortly before may have left Idle set; a stale trigger could pull the figure out of
    // its run.
    _animator->ResetTrigger(ConstValue::Anim::Idle);
    _animator->SetTrigger(ConstValue::Anim::Run);
  }
}

void PlayerUnit::Stop() {
  if (!_isRunning) return;
  _isRunning = false;
  if (_bag) _bag->SetIsOn(false);
  App::Libs::GameSound::SetHum(false);
  if (_animator) {
    _animator->ResetTrigger(ConstValue::Anim::Run);
    _animator->SetTrigger(ConstValue::Anim::Idle);
  }
  if (_rigidbody) {
    // Drops whatever motion is left, such as a push from AddImpact, so the runner does not drift
    // on after the finger lifts. A call while already stopped returns above and leaves the
    // velocity alone.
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
  // Read before the turn, so the target below is built from where this step began.
  const glm::vec3 start = _rigidbody->position();
  if (_aspirationArea) _aspirationArea->Enable(true);
  // A finger resting on its anchor gives no heading: the runner keeps its facing and stands.
  const float diff =
      dir.Distance > 0.0f ? Quillbase::Extensions::RotateToDirectionY(*_rigidbody, dir.Angle, MaxRotationAngle) : 0.0f;
  float factor = std::fabs(diff) < kSharpTurnDegrees ? 1.0f : kSharpTurnFactor;
  // Multiplies with the sharp-turn factor, so both slowdowns can apply at once. At its default of
  // 1 vacuuming costs no speed.
  if (_bag && _bag->IsVacuuming()) factor *= VacuumingVelocityModifier;
  // There is no delta time here: the step is a distance per call, so the speed depends on how
  // often Move is called. With Distance 1 and the default modifiers it is 0.13 units, or 0.065 in
  // a sharp turn.
  const glm::vec3 step = Quillbase::Extensions::HeadingDirection(dir.Angle) * (dir.Distance * VelocityModifier * factor);
  // The gait follows the gesture, the turn and the intake, not the tuned base speed.
  if (_animator) _animator->SetSpeed(std::min(dir.Distance * factor, 1.0f));
  // The downward nudge applies even when the step is zero: from height 0 the body is asked to go
  // to -0.05, and contact with the ground has to hold it up.
  _rigidbody->MovePosition(start + step - glm::vec3(0.0f, kGroundNudge, 0.0f));
}

// The direction is not normalised, so its length scales the push: a length of 1.5 gives a force of
// 375.
void PlayerUnit::AddImpact(const glm::vec3& direction) {
  if (_rigidbody) _rigidbody->AddForce(direction * kImpactForce, ForceMode::Force);
}

// Rounds up, so an enemy of mass 2.3 adds 3 units and even a very light one adds 1.
void PlayerUnit::Vacuum(Enemy& enemy) { SwallowUnits(static_cast<int>(std::ceil(enemy.Mass())), SoundIds::SwallowBody); }

void PlayerUnit::Vacuum(EnemyBullet&) { SwallowUnits(1, SoundIds::SwallowFatCell); }

void PlayerUnit::Vacuum(FatCell&) { SwallowUnits(1, SoundIds::SwallowFatCell); }

// Shared end of the enemy, bullet and fat cell overloads. It raises no vacuum event; only the
// obstacle overload does.
void PlayerUnit::SwallowUnits(int qt, const char* sound) {
  AddBagAmount(qt);
  App::Libs::GameSound::Play(sound);
  Vibration::Vibrate(Vibration::Kind::Vacuum);
}

void PlayerUnit::Vacuum(Obstacle& obstacle) {
  // The effect comes before the event, so listeners already see the new bag amount or power.
  const VacuumEventKind kind = ApplyObstacle(obstacle);
  App::Libs::GameSound::Play(kind == VacuumEventKind::Coin ? SoundIds::Coin : SoundIds::SwallowProp);
  Vibration::Vibrate(Vibration::Kind::Vacuum);
  _vacuumEvent.Invoke(kind);
}

// A kind outside the four still counts as ammunition for the message, but gives nothing.
VacuumEventKind PlayerUnit::ApplyObstacle(const Obstacle& obstacle) {
  switch (obstacle.Kind()) {
    case Obstacle::ObstacleKind::Ammo:
      // AddBagAmount notifies the power observers, so for ammunition they hear before the vacuum
      // event's listeners.
      AddBagAmount(Libs::BulletPowerExtension::ToBagAmount(obstacle.AmmoQt()));
      return VacuumEventKind::Ammo;
    case Obstacle::ObstacleKind::Expander:
      if (_bag) _bag->SpreadAspirationArea();
      return VacuumEventKind::Expander;
    case Obstacle::ObstacleKind::Bomb:
      // A flag, not a count: a second bomb swallowed before the next shot adds nothing. The bag
      // gains nothing either, so it still needs some units before Shoot will drop the bomb.
      _hasBomb = true;
      return VacuumEventKind::Bomb;
    case Obstacle::ObstacleKind::Coin:
      Libs::GlobalVar::AddCoin(1);
      return VacuumEventKind::Coin;
  }
  return VacuumEventKind::Ammo;
}

void PlayerUnit::AddBagAmount(int qt) {
  if (!_bag) return;
  _bag->Add(qt);
  // Worked out from the bag's total after the add, not from qt, so the power follows what the bag
  // really holds.
  _currentPower = Libs::BulletPowerExtension::GetPowerFromBagAmount(_bag->Amount());
  _observer.Invoke(_currentPower);
}

// A bomb spends the bag like a bullet but leaves the armed power and its display alone.
void PlayerUnit::Shoot() {
  // Read before Clear, because the bomb's blast radius depends on it.
  const int amount = _bag ? _bag->Amount() : 0;
  // Leaves before the bomb flag is touched, so an armed bomb waits until the bag holds something.
  if (amount <= 0) return;
  _bag->Clear();
  IBullet* projectile = nullptr;
  if (_hasBomb) {
    _hasBomb = false;
    projectile = CreateBomb(amount);
  } else {
    projectile = Fire(_currentPower);
    // Reset only after Fire has taken the old power; the observers then hear None, to match the
    // empty bag.
    _currentPower = BulletPower::None;
    _observer.Invoke(BulletPower::None);
  }
  // Null when the projectile could not be made; the listeners are not called then, though the bag
  // is already spent.
  if (projectile) _onCreateBullet.Invoke(projectile);
}

// Makes and launches the bullet only. It neither touches the bag nor raises the bullet event;
// Shoot does both.
Bullet* PlayerUnit::Fire(BulletPower power) {
  GameObject* shot = _bulletPrefab ? Instantiate(*_bulletPrefab) : nullptr;
  Bullet* bullet = shot ? shot->GetComponent<Bullet>() : nullptr;
  if (!bullet) {
    Debug::LogError("PlayerUnit '" + name() + "' has no bullet template carrying a Bullet");
    Destroy(shot);
    return nullptr;
  }
  // The shot leaves from the aspirator, or from the unit's own position without one, but flies
  // along the unit's facing either way.
  const glm::vec3 muzzle = _aspirator ? _aspirator->position() : transform().position();
  bullet->Initialize(muzzle, transform().forward(), power);
  if (_shotEffect) _shotEffect->Play();
  App::Libs::GameSound::PlayShot(power);
  Vibration::Vibrate(Vibration::Kind::Shot);
  return bullet;
}

Bomb* PlayerUnit::CreateBomb(int amount) {
  // For a unit at the origin facing +Z the bomb appears at (0, 1, 1.6).
  const glm::vec3 ahead = transform().position() + transform().forward() * kBombDropAhead;
  return Bomb::Create(ahead + glm::vec3(0.0f, kBombDropHeight, 0.0f), amount);
}

void PlayerUnit::Start() {
  ReportMissingReferences();
  // The crowd spends its finest avoidance on the enemies the player can see up close.
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->SetAvoidanceFocus(&transform());
  // Both flags are false until now, so Update's fall check does nothing before Start has run.
  _isValid = true;
  _isAlive = true;
  _hasBomb = false;
  if (_bag) {
    _bag->Initialize();
    _bag->SetIsOn(false);
  }
  _currentPower = BulletPower::None;
  _isRunning = false;
}

void PlayerUnit::Update() {
  // Dying happens once, since the flag is cleared below. A unit exactly at the threshold height
  // still lives.
  if (!_isAlive || transform().position().y >= ConstValue::DeathThresholdHeight) return;
  // Takes the body out of the simulation's forces, so it stops falling.
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  _isAlive = false;
  gameObject().SetActive(false);
}

void PlayerUnit::OnTriggerEnter(Collider& other) {
  // The goal is tested first and ends the handling; other volumes matter only when they carry the
  // activation tag.
  if (other.CompareTag(ConstValue::Tags::Goal)) {
    ReachGoal(other);
    return;
  }
  if (!other.CompareTag(ConstValue::Tags::EnemyGroupActivation)) return;
  if (auto* activator = other.GetComponent<Libs::StageZones::EnemyActivator>()) activator->Activate();
}

// Leaving the goal counts too, in case the entry was missed.
void PlayerUnit::OnTriggerExit(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::Goal)) ReachGoal(other);
}

void PlayerUnit::ReachGoal(Collider& volume) {
  // Runs on entry and again on exit. That does no harm, as the flag just stays set and Goal
  // celebrates only the first call.
  _isInGoal = true;
  // The volume may be a child of the goal, hence the search through its parents.
  if (auto* goal = volume.gameObject().GetComponentInParent<Goal>()) goal->OnRunnerReached();
}

// A unit that falls off the course or goes with its scene leaves no hum behind.
void PlayerUnit::OnDisable() { App::Libs::GameSound::SetHum(false); }

// The figure's body material is this unit's own; let it go with the unit. A dead unit is
// inactive, so inactive children are searched as well.
void PlayerUnit::OnDestroy() {
  if (Renderer* body = GetComponentInChildren<Renderer>(true)) body->SetMaterial(nullptr);
}

void PlayerUnit::ReportMissingReferences() const {
  // The names repeat those in Describe, so a logged message points to the template field to fill.
  // Keep both lists in step when a reference is added.
  const std::pair<const char*, bool> references[] = {
      {"_animator", static_cast<bool>(_animator)},         {"_rigidbody", static_cast<bool>(_rigidbody)},
      {"_bag", static_cast<bool>(_bag)},                   {"_aspirationArea", static_cast<bool>(_aspirationArea)},
      {"_aspirator", static_cast<bool>(_aspirator)},       {"_bulletPrefab", static_cast<bool>(_bulletPrefab)},
      {"_shotEffect", static_cast<bool>(_shotEffect)}};
  for (const auto& [field, present] : references) {
    if (!present) Debug::LogError("PlayerUnit '" + name() + "' has no " + field + "; what needs it is skipped");
  }
}

// Only the template's references are registered; running state such as the bomb flag is set in
// code.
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
