#pragma once
// The game scene's registry of its stage and player, and the run state an attempt returns to.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace App::GameScene::Entities {
class Stage;
class PlayerUnit;
}  // namespace App::GameScene::Entities

namespace App::GameScene::Libs {

class Context final : public Behaviour {
 public:
  // The cached context, or the first active one of the loaded scenes when the cached one is gone.
  static Context* Instance();

  Ref<Entities::Stage> Stage;
  Ref<Entities::PlayerUnit> Player;
  int BaseScore = 0;
  int BaseCoins = 0;

  void OnDestroy() override;

 private:
  static Ref<Context> _instance;
};

}  // namespace App::GameScene::Libs
