/*
 * Runs a bomb from its creation to its removal. Create places an instance and works out its reach,
 * Start stores the fuse line and launches DoExplodeProcess, and that routine waits for the fuse,
 * throws the enemies, shows the blast, raises the event and destroys the object. The position is
 * read only when the fuse has run out. The remaining time drives both the countdown and the drawn
 * fuse.
 */
#include "player/Bomb.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "enemies/Enemy.h"
#include "game_common/Context.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "stage/Stage.h"

namespace App::GameScene::Entities {

namespace {
constexpr float kRemoveAfterSeconds = 2.0f;
}  // namespace

Bomb* Bomb::Create(const glm::vec3& position, int power) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(PrefabPath);
  GameObject* object = prefab ? Instantiate(*prefab) : nullptr;
  Bomb* bomb = object ? object->GetComponent<Bomb>() : nullptr;
  if (!bomb) {
    Debug::LogError(std::string("A bomb cannot be made from '") + PrefabPath + "'");
    Destroy(object);
    return nullptr;
  }
  bomb->transform().SetPosition(position);
  // Spending 9 units gives a radius of 2, stored as 4 so that IsInArea can compare squared
  // distances without a root.
  const float radius = static_cast<float>(power) / AmountPerRadius;
  bomb->_power = radius * radius;
  return bomb;
}

Bomb* Bomb::Create(const glm::vec3& position, int power, float delay) {
  Bomb* bomb = Create(position, power);
  // Start copies the duration into the remaining time, so the delay has to be set before Start
  // runs.
  if (bomb) bomb->_duration = delay;
  return bomb;
}

bool Bomb::IsInArea(const Enemy& enemy, const glm::vec3& origin) const {
  const glm::vec3 offset = enemy.transform().position() - origin;
  // The enemy's own position counts, not its outline: a large one whose edge reaches into the
  // radius is not hit. The border itself is inside.
  return enemy.IsAlive() && glm::dot(offset, offset) <= _power;
}

void Bomb::Start() {
  if (!_lineRenderer) Debug::LogError("Bomb '" + name() + "' has no _lineRenderer; its fuse is not drawn");
  // The full line is kept from here on, because DrawFuse overwrites the renderer's points with
  // ever shorter ones.
  const std::vector<glm::vec3> points = _lineRenderer ? _lineRenderer->GetPositions() : std::vector<glm::vec3>{};
  _fuse = Quillbase::Libs::PolyLine(points);
  _remainSeconds = _duration;
  App::Libs::GameSound::Play(App::Libs::SoundIds::BombFuse);
  StartRoutine(DoExplodeProcess());
}

Routine Bomb::CountdownFuse() {
  // With a duration of zero the loop is skipped and the blast follows without waiting a frame.
  while (_remainSeconds > 0.0f) {
    _remainSeconds = std::max(0.0f, _remainSeconds - Time::deltaTime());
    if (_duration > 0.0f) DrawFuse();
    co_await NextFrame();
  }
}

// The fuse shrinks from its tip toward the bomb, the spark riding its burning end.
void Bomb::DrawFuse() {
  // The share still unburnt: 0.6 s left of 1.5 s asks for 0.4 of the line.
  const std::vector<glm::vec3> points = _fuse.GetPolyLine(_remainSeconds / _duration);
  if (_fuseFire && !points.empty()) _fuseFire->transform().SetLocalPosition(points.back());
  if (_lineRenderer) _lineRenderer->SetPositions(points);
}

Routine Bomb::DoExplodeProcess() {
  co_await CountdownFuse();
  ThrowEnemies(transform().position());  // it may have rolled since it was dropped
  ShowExplosion();
  App::Libs::GameSound::Play(App::Libs::SoundIds::BombBlast);
  // Raised while the bomb still exists, so listeners can use the pointer they get; the object is
  // destroyed only after the wait below.
  _onDestroy.Invoke(this);
  co_await Seconds(kRemoveAfterSeconds);
  Destroy(&gameObject());
}

void Bomb::ThrowEnemies(const glm::vec3& origin) const {
  const Libs::Context* context = Libs::Context::Instance();
  // Without a stage only the throwing is left out; the explosion, sound, event and removal still
  // follow.
  const Stage* stage = context ? context->Stage.get() : nullptr;
  if (!stage) {
    Debug::Log("Bomb '" + name() + "' exploded with no stage in the scene; it throws nothing");
    return;
  }
  for (Enemy* enemy : stage->GetActiveEnemies()) {
    if (IsInArea(*enemy, origin)) enemy->AddExplosion(origin);
  }
}

void Bomb::ShowExplosion() {
  // Only the parts are switched off, as the bomb's object must stay to carry the routine through
  // to its removal.
  if (_model) _model->SetActive(false);
  if (_particle) _particle->SetActive(true);
  if (_fuseFire) _fuseFire->Stop();
  if (_collider) _collider->SetEnabled(false);
}

void Bomb::Describe(TypeBuilder<Bomb>& t) {
  t.Field("_rigidbody", &Bomb::_rigidbody)
      .Field("_duration", &Bomb::_duration)
      .Field("_particle", &Bomb::_particle)
      .Field("_model", &Bomb::_model)
      .Field("_collider", &Bomb::_collider)
      .Field("_lineRenderer", &Bomb::_lineRenderer)
      .Field("_fuseFire", &Bomb::_fuseFire);
}

}  // namespace App::GameScene::Entities
