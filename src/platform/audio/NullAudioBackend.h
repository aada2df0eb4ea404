#pragma once
// No sound device: a voice reads as playing for its clip's length (for ever when it loops),
// counted on the runtime's unscaled clock like a sound card would play it, and the playing
// voices are mixed in memory as that clock advances, so a headless run's sound can be measured
// (and written to a file) though nobody hears it. The mix goes through the same limiter as a
// sound device's.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixdown.h"
#include "platform/audio/PeakLimiter.h"

class Clock;

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(const Clock& clock);

  int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Release(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int voice, float gain) override;
  float Gain(int voice) const override;
  int VoiceCount() const override { return static_cast<int>(_voices.size()); }
  void Update() override { MixUntilNow(); }
  AudioMixdown* Mixdown() override { return &_mixdown; }

 private:
  struct Voice {
    bool used = false;
    bool loop = false;
    int64_t startMicros = 0;
    int64_t lengthMicros = 0;
    float gain = 1.0f;
    int64_t startFrame = 0;  // in mixdown frames
    std::shared_ptr<const std::vector<float>> samples;
  };

  std::shared_ptr<const std::vector<float>> Decoded(const std::shared_ptr<const AudioClip>& clip);
  // Mixes every used voice from where the last mix ended up to the clock's present.
  void MixUntilNow();
  static int64_t FrameAt(int64_t micros);

  const Clock& _clock;
  std::vector<Voice> _voices;
  // By clip instance id; a clip nobody holds any more is dropped at the next decode.
  std::map<uint64_t, std::pair<std::weak_ptr<const AudioClip>, std::shared_ptr<const std::vector<float>>>> _decoded;
  AudioMixdown _mixdown;
  PeakLimiter _limiter{AudioMixdown::kRate, 1};
};
