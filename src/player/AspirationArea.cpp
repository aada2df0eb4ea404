#include "player/AspirationArea.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace App::GameScene::Entities {

namespace {
constexpr float kInitialEffectSeconds = 1.5f;
constexpr float kEffectSeconds = 0.5f;
}  // namespace

void AspirationArea::Initialize() {
  if (_particleSystem) _particleSystem->Stop();
  _isPlayingEffect = false;
  _vacuumRecast = 0.0f;
  _effectTime = kInitialEffectSeconds;
  _colliders.clear();
  for (Collider* collider : gameObject().GetComponents<Collider>()) _colliders.emplace_back(collider);
}

void AspirationArea::Enable(bool enable) {
  if (enable == _isEnabled) return;
  for (const Ref<Collider>& collider : _colliders) {
    if (collider) collider->SetEnabled(enable);
  }
  _isEnabled = enable;
}

void AspirationArea::PlayEffect() {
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

void AspirationArea::Describe(TypeBuilder<AspirationArea>& t) {
  t.Field("_particleSystem", &AspirationArea::_particleSystem);
}

}  // namespace App::GameScene::Entities
