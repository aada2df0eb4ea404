/*
 * Ties four classes to the names that data files use for them, so each string here must stay the
 * same as the one in the data.
 */
#include "game_flow/GameFlowTypes.h"

#include "game_flow/CameraController.h"
#include "game_common/Context.h"
#include "game_flow/GameSceneController.h"
#include "services/StageOrder.h"
#include "platform/assets/TypeRegistry.h"

void RegisterGameFlowTypes() {
  TypeRegistry& types = TypeRegistry::Instance();
  types.Add<App::Scripts::GameScene::Libs::StageOrder>("StageOrder");
  types.Add<App::GameScene::Libs::Context>("Context");
  types.Add<App::GameScene::Controllers::GameSceneController>("GameSceneController");
  types.Add<App::GameScene::Controllers::CameraController>("CameraController");
}
