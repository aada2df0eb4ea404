#include "game_flow/GameFlowTypes.h"

#include "game_flow/StageOrder.h"
#include "platform/assets/TypeRegistry.h"

void RegisterGameFlowTypes() {
  TypeRegistry::Instance().Add<App::Scripts::GameScene::Libs::StageOrder>("StageOrder");
}
