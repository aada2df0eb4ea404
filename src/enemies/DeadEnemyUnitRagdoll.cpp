/*
 * Making a body can fail at two points: a template that does not load, or an instance without the
 * component; both give null and leave no body in use. A body that passes is laid over the enemy,
 * and the caller may then throw it with AddImpact or AddExplosion while Update counts its life
 * down.
 */
#include "enemies/DeadEnemyUnitRagdoll.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace App::GameScene::Entities {

DeadEnemyUnitRagdoll* DeadEnemyUnitRagdoll::Create(const Enemy& enemy, const Transform& axis) {
  const std::shared_ptr<Prefab> prefab = LoadPrefab(enemy.Kind());
  if (!prefab) return nullptr;
  GameObject* body = Instantiate(*prefab, enemy.transform().parent(), true);
  auto* ragdoll = body ? body->GetComponent<DeadEnemyUnitRagdoll>() : nullptr;
  if (!ragdoll) {
    Debug::LogError("The ragdoll template for enemy '" + enemy.name() + "' has no DeadEnemyUnitRagdoll");
    Destroy(body);
    return nullptr;
  }
  // The enemy's root scale is not copied. The size comes from `axis`, which shrinks as a heavy
  // enemy loses mass.
  ragdoll->Initialize(enemy.transform(), axis.localScale());
  return ragdoll;
}

std::shared_ptr<Prefab> DeadEnemyUnitRagdoll::LoadPrefab(Enemy::EnemyKind kind) {
  const std::string path = std::string("Prefabs/Humans/DeadEnemy_Ragdoll") + RagdollNames[static_cast<size_t>(kind)];
  std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  if (!prefab) Debug::LogError("Ragdoll template '" + path + "' is missing or broken");
  return prefab;
}

void DeadEnemyUnitRagdoll::Initialize(const Transform& original, const glm::vec3& scale) {
  transform().SetPositionAndRotation(original.position(), original.rotation());
  transform().SetLocalScale(scale);
}

void DeadEnemyUnitRagdoll::AddImpact(const glm::vec3& velocity) {
  // Braces keep the three draws in order, so a seed repeats the throw.
  const glm::vec3 noise{Random::Range(-100.0f, 100.0f), Random::Range(-100.0f, 100.0f), Random::Range(-100.0f, 100.0f)};
  // The noise is at most 100 per axis, about 1 % of the 9500 lift of a bullet kill.
  if (_rigidbody) _rigidbody->AddForce(velocity + noise);
}

void DeadEnemyUnitRagdoll::AddExplosion(float force, const glm::vec3& origin, float /*radius*/) {
  // The extra 5 units tilt the push upward: a body 5 units from the blast at the same height
  // leaves at 45 degrees. Normalizing keeps distance out of the strength.
  const glm::vec3 away = transform().position() - origin + glm::vec3(0.0f, 5.0f, 0.0f);
  if (_rigidbody) _rigidbody->AddForce(glm::normalize(away) * force);
}

void DeadEnemyUnitRagdoll::Update() {
  _lifeTime -= Time::deltaTime();
  if (_lifeTime <= 0.0f) Destroy(&gameObject());
}

void DeadEnemyUnitRagdoll::Describe(TypeBuilder<DeadEnemyUnitRagdoll>& t) {
  t.Field("_rigidbody", &DeadEnemyUnitRagdoll::_rigidbody);
}

}  // namespace App::GameScene::Entities
