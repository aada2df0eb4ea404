/*
 * Moves displayed values towards their targets and redraws the bar from them. The setters only
 * store targets; Update compares these with the displayed values and steps through GetNewRatio,
 * and UpdateGauge derives the sprite and both widths from the displayed fill. A codec ahead of the
 * methods reads the threshold conditions from JSON.
 */
#include "ui_toolkit/GaugeBar.h"

#include <algorithm>
#include <cmath>

#include "foundation/UiExtensions.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

// Conditions in data: {"Ratio": 0.3, "GaugeSprite": {"asset": "Textures/UI/GaugeLow"}}.
template <>
struct FieldCodec<Quillbox::UserInterfaces::GaugeBar::GaugeCondition> {
  using Condition = Quillbox::UserInterfaces::GaugeBar::GaugeCondition;
  static std::optional<Applier<Condition>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_object() || !v.contains("Ratio")) {
      c.Error("expected {\"Ratio\": 0.5, \"GaugeSprite\": {\"asset\": ...}} but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    bool known = true;
    for (const auto& [key, value] : v.items()) {
      if (key == "Ratio" || key == "GaugeSprite") continue;
      c.At(key).Error("a gauge condition has no field '" + key + "'");
      known = false;
    }
    CompileContext ratioAt = c.At("Ratio");
    auto ratio = FieldCodec<float>::Compile(v["Ratio"], ratioAt);
    CompileContext spriteAt = c.At("GaugeSprite");
    // A missing GaugeSprite is passed on as a JSON null, which leaves it to the sprite codec to
    // accept or reject it.
    auto sprite = FieldCodec<std::shared_ptr<Sprite>>::Compile(v.value("GaugeSprite", nlohmann::json()), spriteAt);
    // Tested only here, so that one compile reports unknown keys, a bad ratio and a bad sprite
    // together.
    if (!known || !ratio || !sprite) return std::nullopt;
    return Applier<Condition>([ratio = std::move(*ratio), sprite = std::move(*sprite)](Condition& e, const ApplyContext& a) {
      ratio(e.Ratio, a);
      sprite(e.GaugeSprite, a);
    });
  }
  static void Copy(const Condition& from, Condition& to, const CloneMap&) { to = from; }
};

namespace Quillbox::UserInterfaces {

using Quillbase::Extensions::ModifyAlpha;
using Quillbase::Extensions::ModifyWidth;

void GaugeBar::Describe(TypeBuilder<GaugeBar>& t) {
  t.Field("_baseImage", &GaugeBar::_baseImage)
      .Field("_barImage", &GaugeBar::_barImage)
      .Field("_barImageSecond", &GaugeBar::_barImageSecond)
      .Field("_backgroundImage", &GaugeBar::_backgroundImage)
      .Field("_conditions", &GaugeBar::_conditions)
      .Field("_ratio", &GaugeBar::_ratio)
      .Field("EnableEasing", &GaugeBar::EnableEasing)
      .Field("_blendRatio", &GaugeBar::_blendRatio);
}

void GaugeBar::Start() {
  // Begins at the target, so the bar does not grow from zero when it appears, even with easing on.
  _currentRatio = _ratio;
  UpdateGauge();
}

void GaugeBar::Update() {
  if (_blendRatio != _currentBlendRatio) {
    // The blend eases whatever EnableEasing says. From the initial -1 towards 0 the first step
    // gives -0.875, which is clamped to 0, so the bar starts at full alpha.
    _currentBlendRatio = GetNewRatio(_blendRatio, _currentBlendRatio);
    if (_barImage) ModifyAlpha(*_barImage, 1.0f - _currentBlendRatio);
  }
  if (_ratio != _currentRatio) {
    _currentRatio = EnableEasing ? GetNewRatio(_ratio, _currentRatio) : _ratio;
    UpdateGauge();
  }
}

float GaugeBar::GetNewRatio(float target, float current) {
  const float sign = target - current < 0.0f ? -1.0f : 1.0f;
  const float distance = std::abs(target - current);
  // From 0 to 1 the value goes to 0.125, then to about 0.234. Once less than 0.008 is left, the
  // whole rest is taken; eighths alone would keep creeping closer.
  const float step = distance * 0.125f < 0.001f ? distance : distance * 0.125f;
  return std::clamp(current + sign * step, 0.0f, 1.0f);
}

float GaugeBar::BaseWidth() const { return _baseImage ? _baseImage->rect().width : 0.0f; }

void GaugeBar::UpdateGauge() {
  const float width = BaseWidth() * _currentRatio;
  // When no threshold fits, the bar keeps the sprite it has.
  if (std::shared_ptr<Sprite> sprite = GetBarSprite(_currentRatio); sprite && _barImage) _barImage->SetSprite(sprite);
  if (_barImage) ModifyWidth(*_barImage->rectTransform(), width);
  if (_barImageSecond) ModifyWidth(*_barImageSecond->rectTransform(), width);
}

std::shared_ptr<Sprite> GaugeBar::GetBarSprite(float ratio) const {
  std::vector<const GaugeCondition*> sorted;
  for (const GaugeCondition& c : _conditions) sorted.push_back(&c);
  // Sorts pointers, so the authored list keeps its order. With thresholds 0.3 and 1, a ratio of
  // 0.3 picks the first and 0.31 the second.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->Ratio < b->Ratio; });
  for (const GaugeCondition* c : sorted) {
    if (c->Ratio >= ratio) return c->GaugeSprite;
  }
  return nullptr;
}

void GaugeBar::SetGaugeImageSprite(std::shared_ptr<Sprite> sprite) {
  if (_barImage) _barImage->SetSprite(std::move(sprite));
}

void GaugeBar::SetBackgroundImageSprite(std::shared_ptr<Sprite> sprite) {
  if (_backgroundImage) _backgroundImage->SetSprite(std::move(sprite));
}

glm::vec3 GaugeBar::GetBarEdgePositionInWorld() const {
  if (!_barImage) return glm::vec3(0.0f);
  const RectTransform& bar = *_barImage->rectTransform();
  // Uses the target ratio, so during easing this point differs from the end of the drawn bar.
  const glm::vec2 edge = bar.anchoredPosition() + glm::vec2(BaseWidth() * _ratio, 0.0f);
  const glm::vec3 world = bar.TransformPoint(edge);
  return {world.x, world.y, 0.0f};
}

}  // namespace Quillbox::UserInterfaces
