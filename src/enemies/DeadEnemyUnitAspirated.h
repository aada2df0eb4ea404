#pragma once
// The limp body of an enemy swallowed whole: it spirals into the intake area that caught the
// enemy and, on arrival, reports the enemy to the aspirator. Templates "Prefabs/Humans/" +
// PrefabNames[kind].
#include <array>
#include <memory>
#include <string>

#include "enemies/Enemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class Prefab;
template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class IAspirator;
}

namespace App::GameScene::Entities {

class DeadEnemyUnitAspirated final : public Behaviour {
 public:
  static constexpr std::array<const char*, 5> PrefabNames{"DeadEnemy_A", "DeadEnemy_ALarge", "DeadEnemy_AFast",
                                                          "DeadEnemy_AExtraLarge", "DeadEnemy_AShooter"};

  // Placed over `enemy` under its parent, then carried by the intake area `position`; null
  // (logged) when the template is missing or holds no DeadEnemyUnitAspirated. `aspirator` must
  // outlive the body.
  static DeadEnemyUnitAspirated* Create(Entities::Enemy& enemy, Libs::IAspirator& aspirator, Transform& position);
  static std::shared_ptr<Prefab> LoadPrefab(Entities::Enemy::EnemyKind kind);

  // Lays the figure at the enemy's place, head toward `position`, and makes it a child of it.
  void CopyTransform(const Transform& original, Transform& position);
  // A target for the dying animation's authored event; nothing follows from it.
  void OnFinishDeadAnimation(std::string parameter);

  // The enemy that was swallowed (the type is spelt in full here: this member hides its name).
  Entities::Enemy* Enemy() const { return _enemy.get(); }

  void Start() override;
  // Pulls inward (gently at first), spinning, until it is within 0.4 of the area's origin.
  void Update() override;

  static void Describe(TypeBuilder<DeadEnemyUnitAspirated>& t);

 private:
  Ref<Animator> _animator;
  Ref<Transform> _offset;
  Libs::IAspirator* _aspirator = nullptr;
  float _baseScale = 1.0f;
  float _ratio = 0.0f;
  Ref<Entities::Enemy> _enemy;
};

}  // namespace App::GameScene::Entities
