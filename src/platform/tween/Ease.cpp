/*
 * Maps a time ratio to eased progress with one formula per curve, clamping first so that the
 * helpers only receive 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace {

// Four parabolas that meet at height 1. Each shift of t centres one on its lowest point: at t =
// 1.5 / 2.75 the second gives 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutBack(float t) {
  // Sets how far the curve passes its target: the peak is about 1.1, near t = 0.58.
  constexpr float overshoot = 1.70158f;
  const float u = t - 1.0f;
  return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - u * u);
    case Ease::OutBack: return OutBack(t);
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}
