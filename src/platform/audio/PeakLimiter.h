#pragma once
// Keeps a mix below full scale without clipping it: a look-ahead peak limiter. The signal is
// delayed by a short window; the gain each sample needs (Ceiling / its peak, at most 1) is taken as
// the least over the window and then averaged over the window, which brings the gain down smoothly
// before the loud sample arrives and never above what any sample in the window needs. The gain
// then comes back up at most ReleasePerSecond. Channels share one gain, so the stereo image holds.
#include <cstddef>
#include <vector>

class PeakLimiter {
 public:
  static constexpr float Ceiling = 0.944f;          // -0.5 dBFS
  static constexpr float LookAheadSeconds = 0.0015f;
  static constexpr float ReleasePerSecond = 4.0f;   // full gain back from 0.5 in 125 ms

  PeakLimiter(int rate, int channels);

  // In place, `frames` frames of `channels` interleaved samples; the output lags the input by
  // Latency() frames.
  void Process(float* samples, size_t frames);
  size_t Latency() const { return _window - 1; }
  float Gain() const { return _gain; }

 private:
  size_t _window;
  int _channels;
  float _releaseStep;
  std::vector<float> _needed;   // per frame of the window: the gain that frame needs
  std::vector<float> _least;    // per frame of the window: the least needed gain over the window
  std::vector<float> _delayed;  // the window's frames, interleaved
  size_t _at = 0;
  double _leastSum;
  float _gain = 1.0f;
};
