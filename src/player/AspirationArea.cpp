/*
 * Sorts what touches the trigger by tag and starts the matching suction on it, then keeps the
 * particles running through a short timer. The trigger callbacks lead to the Vacuum methods, which
 * call PlayEffect to refill the timer that Update runs down. Enemies and props need the receiver
 * from Initialize, so until that call they are refused; bullets need only this transform.
 */
#include "player/AspirationArea.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "game_common/ConstValue.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "game_common/IAspirator.h"
#include "props/Obstacle.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

namespace {
constexpr float kInitialEffectSeconds = 1.5f;
constexpr float kEffectSeconds = 0.5f;

bool IsHeavy(const Enemy& enemy) {
  return enemy.Kind() == Enemy::EnemyKind::Large || enemy.Kind() == Enemy::EnemyKind::ExtraLarge;
}
}  // namespace

void AspirationArea::Initialize(Libs::IAspirator& aspirator) {
  _aspirator = &aspirator;
  if (_particleSystem) _particleSystem->Stop();
  _isPlayingEffect = false;
  _vacuumRecast = 0.0f;
  _effectTime = kInitialEffectSeconds;
  _colliders.clear();
  for (Collider* collider : gameObject().GetComponents<Collider>()) _colliders.emplace_back(collider);
  // The children present now count as the area's own, and HandOverCatches takes any later child
  // for a catch. This must therefore run before anything caught is parented here.
  _ownChildren.clear();
  for (size_t i = 0; i < gameObject().childCount(); ++i) _ownChildren.emplace_back(&gameObject().child(i)->transform());
}

void AspirationArea::HandOverCatches(AspirationArea& successor) {
  // Gathered first and moved afterwards, because reparenting while walking the children by index
  // would shift the list and skip some.
  std::vector<Transform*> flying;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    Transform& child = gameObject().child(i)->transform();
    if (std::find(_ownChildren.begin(), _ownChildren.end(), &child) == _ownChildren.end()) flying.push_back(&child);
  }
  for (Transform* child : flying) child->SetParent(&successor.transform(), true);
}

void AspirationArea::Enable(bool enable) {
  // Only the flag is compared: after SetIsEnabled(true), Enable(true) returns here and leaves the
  // colliders as they were.
  if (enable == _isEnabled) return;
  for (const Ref<Collider>& collider : _colliders) {
    if (collider) collider->SetEnabled(enable);
  }
  _isEnabled = enable;
}

void AspirationArea::VacuumEnemy(Enemy& enemy) {
  if (!enemy.IsAlive() || !HasReceiver()) return;
  enemy.StartVacuumEffect(*_aspirator, transform());
  PlayEffect();
  // Set by a light enemy's catch too, so that also puts off the next repeated catch of a heavy
  // one.
  _vacuumRecast = VacuumRecastSeconds;
}

void AspirationArea::VacuumObstacle(Obstacle& obstacle) {
  if (!HasReceiver()) return;
  obstacle.StartVacuumEffect(*_aspirator);
  PlayEffect();
}

void AspirationArea::VacuumEnemyBullet(EnemyBullet& bullet) {
  if (!bullet.IsAlive()) return;
  bullet.StartVacuumEffect(transform());
  PlayEffect();
}

void AspirationArea::PlayEffect() {
  // Play is called only when the effect goes from off to on; later catches just move its end.
  // Catches at 0 s and 0.3 s stop the particles at about 0.8 s.
  if (!_isPlayingEffect && _particleSystem) _particleSystem->Play();
  _isPlayingEffect = true;
  _effectTime = kEffectSeconds;
}

void AspirationArea::Update() {
  const float dt = Time::deltaTime();
  _vacuumRecast = std::max(0.0f, _vacuumRecast - dt);
  if (!_isPlayingEffect) return;
  _effectTime -= dt;
  if (_effectTime > 0.0f) return;
  if (_particleSystem) _particleSystem->Stop();
  _isPlayingEffect = false;
}

// Catching on entry ignores the recast pause.
void AspirationArea::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::Enemy)) {
    if (auto* enemy = other.GetComponent<Enemy>()) VacuumEnemy(*enemy);
  } else if (other.CompareTag(ConstValue::Tags::Object)) {
    if (auto* obstacle = other.GetComponent<Obstacle>()) VacuumObstacle(*obstacle);
  } else if (other.CompareTag(ConstValue::Tags::EnemyBullet)) {
    if (auto* bullet = other.GetComponent<EnemyBullet>()) VacuumEnemyBullet(*bullet);
  }
}

// Heavy enemies are sucked thin while they stay; lighter ones are gone after their first catch.
void AspirationArea::OnTriggerStay(Collider& other) {
  // Entry has already set the pause, so a heavy enemy's second catch comes half a second after it
  // came in.
  if (_vacuumRecast > 0.0f || !other.CompareTag(ConstValue::Tags::Enemy)) return;
  Enemy* enemy = other.GetComponent<Enemy>();
  if (enemy && enemy->IsAlive() && IsHeavy(*enemy)) VacuumEnemy(*enemy);
}

bool AspirationArea::HasReceiver() {
  if (_aspirator) return true;
  // Contacts can bring this up again and again, so the error is logged once per area.
  if (!_reportedNoReceiver) {
    Debug::LogError("AspirationArea '" + name() + "' was never given a receiver; it catches nothing");
    _reportedNoReceiver = true;
  }
  return false;
}

void AspirationArea::Describe(TypeBuilder<AspirationArea>& t) {
  t.Field("_particleSystem", &AspirationArea::_particleSystem);
}

}  // namespace App::GameScene::Entities
