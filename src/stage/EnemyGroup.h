#pragma once
// A set of enemies of a zone that are shown together and start running together.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {
class Enemy;
}

namespace App::GameScene::Libs::StageZones {

class EnemyGroup final : public Behaviour {
 public:
  using ActivateCallback = std::function<void(EnemyGroup*)>;

  // Collects the enemies beneath the group; the callback runs on the first activation only.
  void Initialize(ActivateCallback onActivateCallback);
  void Show(bool show);
  // Runs the living enemies once; later calls do nothing until Deactivate.
  void Activate();
  void Deactivate() { _isActive = false; }

  bool IsActive() const { return _isActive; }
  const std::vector<Ref<Entities::Enemy>>& Enemies() const { return _enemies; }

  static void Describe(TypeBuilder<EnemyGroup>& t);

 private:
  bool _isActive = false;
  std::vector<Ref<Entities::Enemy>> _enemies;
  ActivateCallback _onActivateCallback;
};

}  // namespace App::GameScene::Libs::StageZones
