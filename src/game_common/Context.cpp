/*
 * Caches the scene's context, looked up on demand.
 */
#include "game_common/Context.h"

#include "platform/core/Objects.h"

namespace App::GameScene::Libs {

Ref<Context> Context::_instance;

Context* Context::Instance() {
  if (!_instance) _instance = FindObjectOfType<Context>();
  return _instance.get();
}

void Context::OnDestroy() {
  // A departing context must not clear a reference to its successor.
  if (_instance == this) _instance = nullptr;
}

}  // namespace App::GameScene::Libs
