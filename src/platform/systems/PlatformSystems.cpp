#include "platform/systems/PlatformSystems.h"

#include "platform/physics/Physics.h"

PlatformSystems::PlatformSystems(Runtime& runtime, const Setup& setup)
    : _assets(runtime, setup.assetsDirectory),
      _input(runtime, setup.pointer),
      _physics(runtime, setup.assetsDirectory),
      _navigation(runtime),
      _tweens(runtime),
      _audio(runtime, setup.audio),
      _ui(runtime),
      _render(runtime, setup.renderBackend) {
  // The UI is drawn over the scene; a source, so each frame draws the list the UI filled last.
  _render.AddOverlaySource([ui = &_ui]() -> const DrawList2D* { return &ui->drawList(); });
  // Shadows fall on whatever solid lies below (the ground, a tower's top), never on a trigger.
  _render.SetGroundProbe([](const glm::vec3& from, float reach) -> std::optional<float> {
    RaycastHit hit;
    if (!Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, hit, reach, Physics::kDefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore)) {
      return std::nullopt;
    }
    return hit.point.y;
  });
}
