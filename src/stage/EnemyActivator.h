#pragma once
// A trigger volume tagged "EnemyGroupActivation": the player running through it starts its group
// once, and the volume switches itself off.
#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Libs::StageZones {

class EnemyGroup;

class EnemyActivator final : public Behaviour {
 public:
  enum class ActivateMode { Show = 0, StartMove = 1 };

  void Activate();

  static void Describe(TypeBuilder<EnemyActivator>& t);

 private:
  Ref<EnemyGroup> _group;
  ActivateMode _mode = ActivateMode::Show;  // both modes activate the same way
};

}  // namespace App::GameScene::Libs::StageZones

NOZZLE_ENUM_NAMES(App::GameScene::Libs::StageZones::EnemyActivator::ActivateMode,
                  {App::GameScene::Libs::StageZones::EnemyActivator::ActivateMode::Show, "Show"},
                  {App::GameScene::Libs::StageZones::EnemyActivator::ActivateMode::StartMove, "StartMove"});
