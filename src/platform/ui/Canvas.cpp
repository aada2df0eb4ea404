/*
 * Keeps a shared list of canvases, joined in OnEnable and left in OnDisable, and asks a scaler on
 * the same object for the scale.
 */
#include "platform/ui/Canvas.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"

std::vector<Ref<Canvas>> Canvas::_live;

void Canvas::OnEnable() { _live.emplace_back(this); }

void Canvas::OnDisable() {
  std::erase_if(_live, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::Live() {
  // Entries whose canvas is gone are dropped first, so the result holds no null pointers.
  std::erase_if(_live, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> live;
  for (const Ref<Canvas>& c : _live) live.push_back(c.get());
  return live;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("_sortingOrder", &Canvas::_sortingOrder).Field("_renderMode", &Canvas::_renderMode);
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  // A disabled scaler counts as none.
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}
