#pragma once
// Easing curves: the shape of a tween's progress from 0 to 1 over its duration.

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  OutBack,  // overshoots past 1 before settling
  OutBounce,
};

// The eased progress at time ratio t (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
float EaseValue(Ease ease, float t);
