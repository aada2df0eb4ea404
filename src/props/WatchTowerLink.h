#pragma once
// A beam between small towers. The first of them to fall shatters it, with that tower's last force;
// it hears no further tower.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Prefab;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class WatchTower;

class WatchTowerLink final : public Behaviour {
 public:
  static constexpr float DebrisLife = 1.0f;

  void Start() override;
  void OnDestroy() override { Unsubscribe(); }
  void OnLinkDestroyed(float force);

  static void Describe(TypeBuilder<WatchTowerLink>& t);

 private:
  void Unsubscribe();

  std::shared_ptr<Prefab> _garbagePrefab;
  std::vector<Ref<WatchTower>> _towers;
  std::vector<::Event<float>::Handle> _callback;  // one per tower, to let go of them all
  bool _shattered = false;
};

}  // namespace App::GameScene::Entities
