#pragma once
// How many screen pixels a unit of its canvas covers. ScaleWithScreenSize compares the screen with
// the reference resolution and blends the width and height ratios in log space:
//   scale = 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), matchWidthOrHeight)
// so 0 follows the width, 1 the height, and 0.5 keeps the area's proportion.
#include <glm/vec2.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static void Describe(TypeBuilder<CanvasScaler>& t);

  ScaleMode uiScaleMode() const { return _uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
  glm::vec2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  // Kept within 0..1.
  void SetMatchWidthOrHeight(float match);
  // Used as is by ConstantPixelSize.
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor; }

  // A degenerate screen, reference or factor gives 1 (the problem is logged when it starts).
  float ScaleFactorFor(glm::vec2 screenSize) const;
  void Awake() override;

 private:
  ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 _referenceResolution{1080.0f, 1920.0f};
  float _matchWidthOrHeight = 0.0f;
  float _scaleFactor = 1.0f;
};

NOZZLE_ENUM_NAMES(CanvasScaler::ScaleMode, {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
