#include "platform/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine that jumps from quiet to `loud` times full scale and back.
std::vector<float> Burst(float loud, size_t frames) {
  std::vector<float> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    const float level = f > frames / 4 && f < frames / 2 ? loud : 0.3f;
    const float v = level * std::sin(static_cast<float>(f) * 0.07f);
    out[2 * f] = v;
    out[2 * f + 1] = -0.5f * v;  // the right channel quieter and inverted: the image must hold
  }
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(PeakLimiterTest, OverlappingSoundsUpToEightTimesFullScaleStayUnderTheCeilingWithASmoothGain) {
  for (const float loud : {1.2f, 3.0f, 8.0f}) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> samples = Burst(loud, kRate);
    const std::vector<float> input = samples;
    float lastGain = 1.0f, steepest = 0.0f;
    for (size_t f = 0; f < kRate; ++f) {  // a frame at a time, to watch the gain move
      limiter.Process(&samples[2 * f], 1);
      steepest = std::max(steepest, std::fabs(limiter.Gain() - lastGain));
      lastGain = limiter.Gain();
    }
    EXPECT_LE(Peak(samples), PeakLimiter::Ceiling) << loud;
    EXPECT_GT(Peak(samples), 0.85f * PeakLimiter::Ceiling) << loud << ": limited, not silenced";
    // A clip would be a jump of the gain from one sample to the next; here it ramps over the
    // look-ahead window (66 samples).
    EXPECT_LT(steepest, 1.0f / 60.0f) << loud;
    const size_t lag = limiter.Latency();
    for (size_t f = lag; f < kRate; ++f) {
      if (std::fabs(input[2 * (f - lag)]) < 0.05f) continue;
      EXPECT_NEAR(samples[2 * f + 1] / samples[2 * f], -0.5f, 1e-3f) << "both channels share one gain, frame " << f;
    }
  }
}

TEST(PeakLimiterTest, AMixUnderTheCeilingPassesUnchangedOnlyLate) {
  PeakLimiter limiter(22050, 1);
  std::vector<float> samples(4000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.9f * std::sin(static_cast<float>(i) * 0.11f);
  const std::vector<float> input = samples;
  limiter.Process(samples.data(), samples.size());
  const size_t lag = limiter.Latency();
  EXPECT_GT(lag, 0u);
  for (size_t i = lag; i < samples.size(); ++i) ASSERT_EQ(samples[i], input[i - lag]) << i;
}

TEST(PeakLimiterTest, TheGainComesBackAfterTheLoudPartEnds) {
  PeakLimiter limiter(kRate, 2);
  std::vector<float> samples = Burst(4.0f, kRate);
  limiter.Process(samples.data(), kRate / 2);
  EXPECT_LT(limiter.Gain(), 0.3f);
  limiter.Process(&samples[kRate], kRate / 2);  // a quarter second of the quiet part after it
  EXPECT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace
