#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(int rate, int channels)
    : _window(std::max<size_t>(2, static_cast<size_t>(std::lround(rate * LookAheadSeconds)))),
      _channels(std::max(1, channels)),
      _releaseStep(ReleasePerSecond / static_cast<float>(std::max(1, rate))),
      _needed(_window, 1.0f),
      _least(_window, 1.0f),
      _delayed(_window * static_cast<size_t>(_channels), 0.0f),
      _leastSum(static_cast<double>(_window)) {}

void PeakLimiter::Process(float* samples, size_t frames) {
  const auto channels = static_cast<size_t>(_channels);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * channels;
    float peak = 0.0f;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    _needed[_at] = peak > Ceiling ? Ceiling / peak : 1.0f;
    const float least = *std::min_element(_needed.begin(), _needed.end());
    _leastSum += static_cast<double>(least) - static_cast<double>(_least[_at]);
    _least[_at] = least;
    // The average of the window's least gains is at most the gain the oldest frame needs, since
    // each of those windows holds that frame.
    const auto average = static_cast<float>(_leastSum / static_cast<double>(_window));
    _gain = std::min(average, _gain + _releaseStep);
    const size_t oldest = (_at + 1) % _window;
    for (size_t c = 0; c < channels; ++c) {
      const float out = _delayed[oldest * channels + c] * _gain;
      _delayed[_at * channels + c] = frame[c];
      // Only rounding in the running sum could reach past the ceiling.
      frame[c] = std::clamp(out, -Ceiling, Ceiling);
    }
    _at = oldest;
  }
}
