/*
 * Carries the body of a swallowed enemy into the intake area and reports the enemy on arrival.
 * Create() builds the body from the template for the enemy's kind, lays it over the enemy and
 * makes it a child of the intake area, so its local position is the way still to go. Update()
 * shrinks that position frame by frame, then hands the enemy to the aspirator's Vacuum() and
 * destroys the body.
 */
#include "enemies/DeadEnemyUnitAspirated.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "game_common/IAspirator.h"

namespace App::GameScene::Entities {

namespace {
constexpr const char* kDyingState = "Dying";
constexpr float kArrivalDistance = 0.4f;
constexpr float kFinalPull = 0.7f;     // the share of the distance kept per frame once the pull has built up
constexpr float kPullGrowth = 0.5f;
constexpr float kRatioStep = 0.05f;
constexpr float kSpinDegrees = 50.0f;  // per frame, about its own up axis
}  // namespace

DeadEnemyUnitAspirated* DeadEnemyUnitAspirated::Create(Entities::Enemy& enemy, Libs::IAspirator& aspirator,
                                                       Transform& position) {
  const std::shared_ptr<Prefab> prefab = LoadPrefab(enemy.Kind());
  if (!prefab) return nullptr;
  GameObject* object = Instantiate(*prefab, enemy.transform().parent(), true);
  auto* body = object ? object->GetComponent<DeadEnemyUnitAspirated>() : nullptr;
  if (!body) {
    Debug::LogError("The swallowed body template for enemy '" + enemy.name() + "' has no DeadEnemyUnitAspirated");
    Destroy(object);
    return nullptr;
  }
  body->CopyTransform(enemy.transform(), position);
  body->_enemy = &enemy;
  body->_aspirator = &aspirator;
  return body;
}

// The kind's numeric value indexes PrefabNames, so the names must stay in the order of the kinds.
std::shared_ptr<Prefab> DeadEnemyUnitAspirated::LoadPrefab(Entities::Enemy::EnemyKind kind) {
  const std::string path = std::string("Prefabs/Humans/") + PrefabNames[static_cast<size_t>(kind)];
  std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  if (!prefab) Debug::LogError("Swallowed body template '" + path + "' is missing or broken");
  return prefab;
}

// The figure lies across the enemy's right axis with its head toward the nozzle.
void DeadEnemyUnitAspirated::CopyTransform(const Transform& original, Transform& position) {
  _baseScale = original.localScale().x;
  const glm::vec3 pivot = _offset ? _offset->localPosition() : glm::vec3(0.0f);
  transform().SetPosition(original.position() - pivot);
  transform().SetLocalScale(glm::vec3(_baseScale));
  const glm::vec3 up = glm::normalize(position.position() - original.position());
  transform().LookAt(transform().position() + glm::cross(original.right(), up), up);
  // Update() takes the local position as the distance left, which holds only once the body is a
  // child of the intake area.
  transform().SetParent(&position, true);
}

void DeadEnemyUnitAspirated::OnFinishDeadAnimation(std::string /*parameter*/) {}

void DeadEnemyUnitAspirated::Start() {
  _ratio = 0.0f;
  if (_animator) _animator->Play(kDyingState);
}

void DeadEnemyUnitAspirated::Update() {
  const glm::vec3 p = transform().localPosition();
  if (glm::length(p) < kArrivalDistance) {
    if (_aspirator && _enemy) _aspirator->Vacuum(*_enemy);
    Destroy(&gameObject());
    return;
  }
  // The share kept starts at 1.0, so the first update moves nothing, then drops by 0.025 a frame:
  // 0.975, 0.95 and so on. The thirteenth update, with _ratio at 0.6, reaches the floor of 0.7,
  // when about 16 % of the distance is left.
  transform().SetLocalPosition(p * std::max(kFinalPull, 1.0f - kPullGrowth * _ratio));
  // Multiplying on the right turns the body in its own frame, so the head keeps its direction
  // while the figure spins.
  transform().SetLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(kSpinDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  _ratio = std::min(1.0f, _ratio + kRatioStep);
}

void DeadEnemyUnitAspirated::Describe(TypeBuilder<DeadEnemyUnitAspirated>& t) {
  t.Field("_animator", &DeadEnemyUnitAspirated::_animator)
      .Field("_offset", &DeadEnemyUnitAspirated::_offset)
      .Method("OnFinishDeadAnimation", &DeadEnemyUnitAspirated::OnFinishDeadAnimation);
}

}  // namespace App::GameScene::Entities
