#pragma once
// What the headless backend's mix in memory has heard: mono samples at kRate, mixed in game time
// as the frames run, so a test or a tool can tell whether a run made any sound.
#include <cstdint>
#include <string>
#include <vector>

struct AudioMixdown {
  static constexpr int kRate = 22050;

  float peak = 0.0f;       // loudest sample of the whole run (0..1; the mix is limited below full scale)
  float recentPeak = 0.0f;  // loudest sample of the span mixed last (about one frame)
  int64_t mixedFrames = 0;
  bool mixing = true;          // false: nobody listens (a headless run that keeps no sound), time only
  bool capturing = false;      // keep every sample in `samples`
  std::vector<float> samples;  // while capturing

  // Writes `samples` as a mono 16-bit WAV file; false with the reason in `error`.
  bool WriteWav(const std::string& path, std::string& error) const;
};
