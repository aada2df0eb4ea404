/*
 * Works out a canvas's scale from the screen size and the serialized settings. Awake reports
 * unusable settings once, while ScaleFactorFor checks them again on each call and falls back to 1,
 * so a bad value set later does no harm to the result.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
      .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
      .Rule(ValueRules::Positive())
      .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
      .Rule(ValueRules::Between(0, 1))
      .Field("_scaleFactor", &CanvasScaler::_scaleFactor)
      .Rule(ValueRules::Positive());
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  // NaN has to be caught first, because clamp lets it through. Infinity also becomes 0 rather than
  // 1.
  _matchWidthOrHeight = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

// Logs without changing the fields. Only the settings the current mode uses are checked.
void CanvasScaler::Awake() {
  if (_uiScaleMode == ScaleMode::ScaleWithScreenSize &&
      !(Positive(_referenceResolution.x) && Positive(_referenceResolution.y))) {
    Debug::LogError("CanvasScaler on '" + name() + "': the reference resolution must be positive; using scale 1");
  }
  if (_uiScaleMode == ScaleMode::ConstantPixelSize && !Positive(_scaleFactor)) {
    Debug::LogError("CanvasScaler on '" + name() + "': the scale factor must be positive; using 1");
  }
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (_uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(_scaleFactor) ? _scaleFactor : 1.0f;
  const glm::vec2 ref = _referenceResolution;
  if (!Positive(ref.x) || !Positive(ref.y) || !Positive(screen.x) || !Positive(screen.y)) return 1.0f;
  const float match = std::isfinite(_matchWidthOrHeight) ? std::clamp(_matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
  const float logWidth = std::log2(screen.x / ref.x);
  const float logHeight = std::log2(screen.y / ref.y);
  // With reference 1080x1920, screen 2160x1920 and match 0.5, the logs are 1 and 0, the blend is
  // 0.5 and the scale is about 1.41. A plain average of the ratios would give 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}
