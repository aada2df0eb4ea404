#pragma once
// A machine with an intake area of its own. Started by a switch wired to it in the layout, it
// swallows, for its life time, what enters the area just as the runner's intake does; what it
// swallows is simply gone, and the runner's bag gains nothing. It runs only once.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/IAspirator.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class AspirationArea;

class GimmickVacuumMachine final : public Behaviour, public Libs::IAspirator {
 public:
  bool IsDone() const { return _done; }
  void OnSwitchPushed();

  void Vacuum(Enemy&) override {}
  void Vacuum(EnemyBullet&) override {}
  void Vacuum(Obstacle&) override {}
  void Vacuum(FatCell&) override {}

  void Start() override;

  static void Describe(TypeBuilder<GimmickVacuumMachine>& t);

 private:
  Routine DoSuck();

  float _lifeTime = 5.0f;
  Ref<AspirationArea> _aspirationArea;
  bool _done = false;
};

}  // namespace App::GameScene::Entities
