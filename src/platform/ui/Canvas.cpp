#include "platform/ui/Canvas.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("_sortingOrder", &Canvas::_sortingOrder); }

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}
