/*
 * Turns a time within the duration into an eased progress and passes it to a callback. Each
 * factory ends in Progress, which sets the duration before handing the tween to Launch. Float
 * interpolates between two values fixed at creation, while To reads its start in Begin, so Begin
 * has to come before the first Render.
 */
#include "platform/tween/Tween.h"

namespace {

template <class V>
V Lerp(const V& from, const V& to, float progress) {
  // The end is returned as it is because the formula can round: from 100000000 to 1 in floats it
  // gives 0 at progress 1. Progress is not clamped, so a curve that overshoots carries the value
  // past the end.
  return progress == 1.0f ? to : from + (to - from) * progress;
}

template <class V, class Getter, class Setter>
std::shared_ptr<Tween> MakeTo(Component* host, Getter getter, Setter setter, const V& end, float duration) {
  // Both lambdas share this one value: the first writes it when the tween begins, the second reads
  // it at each update.
  auto start = std::make_shared<V>();
  return Tween::Progress(
      host, duration, [start, getter = std::move(getter)] { *start = getter(); },
      [start, setter = std::move(setter), end](float progress) { setter(Lerp(*start, end, progress)); });
}

}  // namespace

std::shared_ptr<Tween> Tween::Progress(Component* host, float duration, std::function<void()> onBegin,
                                       std::function<void(float)> onProgress) {
  std::shared_ptr<Tween> tween(new Tween(host, std::move(onBegin), std::move(onProgress)));
  tween->SetDurationMicros(ToMicros(duration, "duration"));
  Launch(tween);
  return tween;
}

std::shared_ptr<Tween> Tween::Float(Component* host, float from, float to, float duration,
                                    std::function<void(float)> onValue) {
  // The empty onBegin is why Begin tests before calling.
  return Progress(host, duration, {},
                  [from, to, onValue = std::move(onValue)](float progress) { onValue(Lerp(from, to, progress)); });
}

std::shared_ptr<Tween> Tween::To(Component* host, std::function<float()> getter, std::function<void(float)> setter,
                                 float end, float duration) {
  return MakeTo(host, std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Tween> Tween::To(Component* host, std::function<glm::vec3()> getter,
                                 std::function<void(const glm::vec3&)> setter, const glm::vec3& end,
                                 float duration) {
  return MakeTo(host, std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Tween> Tween::To(Component* host, std::function<glm::vec4()> getter,
                                 std::function<void(const glm::vec4&)> setter, const glm::vec4& end,
                                 float duration) {
  return MakeTo(host, std::move(getter), std::move(setter), end, duration);
}

Tween::Tween(Component* host, std::function<void()> onBegin, std::function<void(float)> onProgress)
    : Playable(host), _onBegin(std::move(onBegin)), _onProgress(std::move(onProgress)) {}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  return *this;
}

void Tween::Begin() {
  if (_onBegin) _onBegin();
}

void Tween::Render(int64_t /*from*/, int64_t to) {
  // The value depends on `to` alone, so a long frame loses nothing. Testing the end first also
  // keeps a zero duration out of the division. A time of 250000 in a duration of 1000000 gives
  // EaseValue 0.25.
  const int64_t duration = DurationMicros();
  const float progress =
      to >= duration ? 1.0f : EaseValue(_ease, static_cast<float>(static_cast<double>(to) / static_cast<double>(duration)));
  if (_onProgress) _onProgress(progress);
}
