/*
 * Adds the HUD's components to the shared type registry, each under the name that data files use
 * for it.
 */
#include "game_flow/HudTypes.h"

#include "game_flow/PopupWindow.h"
#include "game_flow/PowerIndicator.h"
#include "game_flow/StageInfo.h"
#include "game_flow/TutorialHandIcon.h"
#include "game_flow/UiController.h"
#include "platform/assets/TypeRegistry.h"

void RegisterHudTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  // The string is the link to the data, so renaming one here also means changing the files that
  // use it.
  registry.Add<App::GameScene::UI::StageInfo>("StageInfo");
  registry.Add<App::GameScene::UI::PopupWindow>("PopupWindow");
  registry.Add<App::GameScene::UI::PowerIndicator>("PowerIndicator");
  registry.Add<App::GameScene::Controllers::TutorialHandIcon>("TutorialHandIcon");
  registry.Add<App::GameScene::Controllers::UiController>("UiController");
}
