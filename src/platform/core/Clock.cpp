/*
 * Advances frame time, then lets fixed time catch up. Call BeginFrame, then BeginFixedStep until
 * it returns false, then EndFixedSteps, or time() keeps reporting fixed time.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"

void Clock::BeginFrame(int64_t unscaledDeltaMicros) {
  _unscaledDelta = std::clamp<int64_t>(unscaledDeltaMicros, 0, kMaxFrameMicros);
  _unscaledTime += _unscaledDelta;
  _delta = static_cast<int64_t>(std::llround(static_cast<double>(_unscaledDelta) * _timeScale));
  _time += _delta;
  ++_frameCount;
}

bool Clock::BeginFixedStep() {
  // The remainder carries over: at 50000 with steps of 20000, two run and 10000 waits.
  if (_fixedTime + _fixedStep > _time) return false;
  _fixedTime += _fixedStep;
  _inFixedStep = true;
  return true;
}

void Clock::SetFixedDeltaTime(float seconds) {
  // The minimum keeps a zero step from repeating forever.
  _fixedStep = std::max<int64_t>(1000, std::llround(static_cast<double>(seconds) * 1e6));
}

int64_t Clock::DurationMicros(float seconds, const char* what) {
  constexpr double kLongest = 1e9;
  if (std::isfinite(seconds) && seconds >= 0.0f) {
    return std::llround(std::min(static_cast<double>(seconds), kLongest) * 1e6);
  }
  Debug::LogError(std::string(what) + ": " + std::to_string(seconds) + " s is not a valid time; 0 is used");
  return 0;
}
