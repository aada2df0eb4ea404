#include "GameSystems.h"

#include "DemoScene.h"
#include "game_flow/GameTypes.h"

#include "platform/render/RenderSystem.h"

// Types are registered by the first member's initialiser, so they are known before the asset
// system is built. The remaining systems follow in declaration order.
GameSystems::GameSystems(Runtime& runtime, const std::string& assetsDirectory, bool withSound)
    : _registered(RegisterTypes()),
      _assets(runtime, assetsDirectory),
      _tweens(runtime),
      _physics(runtime, assetsDirectory),
      _navigation(runtime),
      _audio(runtime, withSound ? AudioSystem::Backend::Mixer : AudioSystem::Backend::Null),
      _ui(runtime) {}

bool GameSystems::RegisterTypes() {
  RegisterGameTypes();
  RegisterDemoTypes();
  return true;
}

void GameSystems::ShowUi(RenderSystem& render) {
  // The UI system is looked up at each call, so the source yields nothing while none exists.
  render.AddOverlaySource([]() -> const DrawList2D* {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->drawList() : nullptr;
  });
}
