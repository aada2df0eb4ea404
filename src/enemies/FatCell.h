#pragma once
// A blob the intake tears off a heavy enemy: it flies at a fixed pace into the intake area that
// caught the enemy, shrinking a little, and reports itself to the aspirator on arrival. Templates
// "Prefabs/Humans/FatCell", and "Prefabs/Humans/FatCellExtraLarge" for ExtraLarge enemies.
#include <memory>

#include "enemies/Enemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Prefab;

namespace App::GameScene::Libs {
class IAspirator;
}

namespace App::GameScene::Entities {

class FatCell final : public Behaviour {
 public:
  static constexpr float Step = 0.3f;  // units flown per frame

  // Three cells around `enemy`'s ground position at the height of `position`, under the enemy's
  // parent; none (logged) when the template is missing. `aspirator` must outlive the cells.
  static void Create(Enemy& enemy, Libs::IAspirator& aspirator, Transform& position);
  static std::shared_ptr<Prefab> LoadPrefab(Enemy::EnemyKind kind);

  // Within half a unit of `origin` across, and of `aspirator`'s height; flies to `aspirator`.
  void CopyTransform(const Transform& origin, Transform& aspirator);

  float Scale() const { return _scale; }

  // Arrives once the nozzle is within this frame's step, so a cell can never step back and forth
  // across it; otherwise flies one step toward it.
  void Update() override;

 private:
  Libs::IAspirator* _aspirator = nullptr;
  Ref<Transform> _position;
  float _scale = 0.3f;
};

}  // namespace App::GameScene::Entities
