#pragma once
// The camera rig as the stage it is wired to sees it: the rig follows the player and its shots,
// so it sits above the course and the stage reaches it through this.
#include "platform/core/Behaviour.h"

namespace App::GameScene::Entities {
class PlayerUnit;
}  // namespace App::GameScene::Entities

namespace App::GameScene::Controllers {

class ICameraRig : public Behaviour {
 public:
  virtual void Initialize() = 0;
  virtual void SetPlayer(Entities::PlayerUnit& player) = 0;
};

}  // namespace App::GameScene::Controllers
