#pragma once
// Plays nothing, but a voice reads as playing for its clip's length (for ever when it loops),
// counted on the runtime's unscaled clock like a sound card would play it.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"

class Clock;

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(const Clock& clock) : _clock(clock) {}

  int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Release(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int voice, float gain) override;
  float Gain(int voice) const override;
  int VoiceCount() const override { return static_cast<int>(_voices.size()); }

 private:
  struct Voice {
    bool used = false;
    bool loop = false;
    int64_t startMicros = 0;
    int64_t lengthMicros = 0;
    float gain = 1.0f;
  };

  const Clock& _clock;
  std::vector<Voice> _voices;
};
