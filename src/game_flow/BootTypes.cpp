/*
 * Runs the toolkit and foundation registrations, then adds the boot controller to the shared
 * registry under its unqualified class name.
 */
#include "game_flow/BootTypes.h"

#include "foundation/FoundationTypes.h"
#include "game_flow/BootSceneController.h"
#include "platform/assets/TypeRegistry.h"
#include "ui_toolkit/UiToolkitTypes.h"

void RegisterBootTypes() {
  RegisterUiToolkitTypes();
  RegisterFoundationTypes();
  TypeRegistry::Instance().Add<App::BootScene::BootSceneController>("BootSceneController");
}
