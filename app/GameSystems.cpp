#include "GameSystems.h"

#include "DemoScene.h"
#include "game_flow/GameFlowTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/cameras/CameraTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderSystem.h"
#include "ui_toolkit/UiToolkitTypes.h"

GameSystems::GameSystems(Runtime& runtime, const std::string& assetsDirectory, bool withSound)
    : _registered(RegisterTypes()),
      _assets(runtime, assetsDirectory),
      _tweens(runtime),
      _physics(runtime, assetsDirectory),
      _navigation(runtime),
      _audio(runtime, withSound ? AudioSystem::Backend::Mixer : AudioSystem::Backend::Null),
      _ui(runtime) {}

bool GameSystems::RegisterTypes() {
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterAnimationTypes();
  RegisterAudioTypes();
  RegisterCameraTypes();
  RegisterUiToolkitTypes();  // with the UI's and the renderer's types
  RegisterGameFlowTypes();
  RegisterDemoTypes();
  return true;
}

void GameSystems::ShowUi(RenderSystem& render) {
  render.AddOverlaySource([]() -> const DrawList2D* {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->drawList() : nullptr;
  });
}
