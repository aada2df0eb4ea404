#pragma once
// The limp body an enemy leaves when it is shot, blown up or falls: a physics body thrown by the
// hit, removed 2 s after it appears. Templates "Prefabs/Humans/DeadEnemy_Ragdoll" + RagdollNames[kind].
#include <array>
#include <memory>

#include <glm/vec3.hpp>

#include "enemies/Enemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Prefab;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class DeadEnemyUnitRagdoll final : public Behaviour {
 public:
  static constexpr std::array<const char*, 5> RagdollNames{"", "Large", "Fast", "ExtraLarge", "Shooter"};

  // Placed like `enemy` under its parent, at the local scale of `axis`; null (logged) when the
  // template is missing or holds no ragdoll.
  static DeadEnemyUnitRagdoll* Create(const Enemy& enemy, const Transform& axis);
  static std::shared_ptr<Prefab> LoadPrefab(Enemy::EnemyKind kind);

  void Initialize(const Transform& original, const glm::vec3& scale);
  // Forces act during the next physics step; a little noise keeps two throws apart.
  void AddImpact(const glm::vec3& velocity);
  // Away from `origin` and upward; the radius plays no part.
  void AddExplosion(float force, const glm::vec3& origin, float radius);

  float LifeTime() const { return _lifeTime; }

  void Update() override;

  static void Describe(TypeBuilder<DeadEnemyUnitRagdoll>& t);

 private:
  Ref<Rigidbody> _rigidbody;
  float _lifeTime = 2.0f;
};

}  // namespace App::GameScene::Entities
