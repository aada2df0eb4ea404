#pragma once
// A value animated over a duration with an easing curve (OutQuad unless set), tied to a host:
//   Tween::Float(this, 0, 1, 0.5f, [this](float a) { _group->SetAlpha(a); })->SetEase(Ease::InCirc);
//   Tween::To(this, getter, setter, end, 0.3f)  // starts from what the getter reads when it starts
// Its first update applies the start value; the last sets exactly the end value before OnComplete.
#include <functional>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Playable.h"

class Tween final : public Playable {
 public:
  static std::shared_ptr<Tween> Float(Component* host, float from, float to, float duration,
                                      std::function<void(float)> onValue);
  static std::shared_ptr<Tween> To(Component* host, std::function<float()> getter, std::function<void(float)> setter,
                                   float end, float duration);
  static std::shared_ptr<Tween> To(Component* host, std::function<glm::vec3()> getter,
                                   std::function<void(const glm::vec3&)> setter, const glm::vec3& end,
                                   float duration);
  // Colours as RGBA.
  static std::shared_ptr<Tween> To(Component* host, std::function<glm::vec4()> getter,
                                   std::function<void(const glm::vec4&)> setter, const glm::vec4& end,
                                   float duration);
  // The building block of the others: onBegin when it starts, then onProgress with the eased
  // progress, which is exactly 1 at the end.
  static std::shared_ptr<Tween> Progress(Component* host, float duration, std::function<void()> onBegin,
                                         std::function<void(float)> onProgress);

  Tween& SetEase(Ease ease);
  Ease GetEase() const { return _ease; }

 private:
  Tween(Component* host, std::function<void()> onBegin, std::function<void(float)> onProgress);
  void Begin() override;
  void Render(int64_t from, int64_t to) override;

  Ease _ease = Ease::OutQuad;
  std::function<void()> _onBegin;
  std::function<void(float)> _onProgress;
};
