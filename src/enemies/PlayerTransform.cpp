/*
 * Looks the player up afresh on each call and keeps no pointer, so callers get the context's
 * current one.
 */
#include "enemies/PlayerTransform.h"

#include "game_common/Context.h"
#include "game_common/IRunner.h"

namespace App::GameScene::Libs {

Transform* PlayerTransform() {
  Context* context = Context::Instance();
  Entities::IRunner* player = context ? context->Player.As<Entities::IRunner>() : nullptr;
  return player ? &player->RunnerTransform() : nullptr;
}

}  // namespace App::GameScene::Libs
