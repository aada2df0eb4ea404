#include "enemies/PlayerTransform.h"

#include "game_common/Context.h"
#include "player/PlayerUnit.h"

namespace App::GameScene::Libs {

Transform* PlayerTransform() {
  Context* context = Context::Instance();
  Entities::PlayerUnit* player = context ? context->Player.get() : nullptr;
  return player ? &player->transform() : nullptr;
}

}  // namespace App::GameScene::Libs
