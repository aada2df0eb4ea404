#pragma once
// A horizontal bar whose fill follows a ratio: its width is the track's length times the ratio,
// its sprite is chosen by threshold, and a second bar beneath it shows through as the blend rises.
// With easing the fill and the blend move an eighth of the way per frame, landing exactly once
// the step would fall below 0.001. A settled bar does nothing per frame.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class RectTransform;
class Sprite;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class GaugeBar final : public Behaviour {
 public:
  // For fill ratios up to and including Ratio, show GaugeSprite.
  struct GaugeCondition {
    float Ratio = 0.0f;
    std::shared_ptr<Sprite> GaugeSprite;
  };

  float Ratio() const { return _ratio; }
  void SetRatio(float ratio) { _ratio = ratio; }
  float BlendRatio() const { return _blendRatio; }
  void SetBlendRatio(float ratio) { _blendRatio = ratio; }
  float CurrentRatio() const { return _currentRatio; }
  float CurrentBlendRatio() const { return _currentBlendRatio; }
  bool EnableEasing = false;

  // Redraws the bar at the displayed ratio.
  void UpdateGauge();
  static float GetNewRatio(float target, float current);
  // The sprite of the lowest threshold at or above `ratio` (authored order among equals); null
  // when there are no conditions or every threshold lies below.
  std::shared_ptr<Sprite> GetBarSprite(float ratio) const;
  void SetGaugeImageSprite(std::shared_ptr<Sprite> sprite);
  void SetBackgroundImageSprite(std::shared_ptr<Sprite> sprite);
  // Where the target fill ends, in screen pixels (z 0).
  glm::vec3 GetBarEdgePositionInWorld() const;

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<GaugeBar>& t);

 private:
  float BaseWidth() const;

  Ref<RectTransform> _baseImage;
  Ref<Image> _barImage;
  Ref<Image> _barImageSecond;
  Ref<Image> _backgroundImage;
  std::vector<GaugeCondition> _conditions;
  float _ratio = 0.0f;
  float _currentRatio = 0.0f;
  float _blendRatio = 0.0f;
  float _currentBlendRatio = -1.0f;  // so the first frame applies the blend
};

}  // namespace Quillbox::UserInterfaces
