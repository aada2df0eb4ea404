#include "platform/systems/PlatformSystems.h"

#include "platform/systems/PhysicsGroundProbe.h"

PlatformSystems::PlatformSystems(Runtime& runtime, const Setup& setup)
    : _assets(runtime, setup.assetsDirectory),
      _input(runtime, setup.pointer, setup.controls),
      _physics(runtime, setup.assetsDirectory),
      _navigation(runtime),
      _tweens(runtime),
      _audio(runtime, setup.audio),
      _ui(runtime),
      _render(runtime, setup.renderBackend) {
  // The UI is drawn over the scene; a source, so each frame draws the list the UI filled last.
  _render.AddOverlaySource([ui = &_ui]() -> const DrawList2D* { return &ui->drawList(); });
  _render.SetGroundProbe(PhysicsGroundProbe());
  _render.AddWorldSource([ui = &_ui]() -> const DrawList3D* { return &ui->worldDrawList(); });
}
