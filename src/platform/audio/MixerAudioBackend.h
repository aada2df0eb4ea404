#pragma once
// Plays through SDL_mixer: one mixer channel per playing source, more channels allocated when all
// are taken. Without a sound card it falls back to SDL's dummy driver, which keeps time silently.
// The device mixes in floats, so sounds that overlap add up past full scale without clipping, and
// a limiter on the mix brings them back under it before the device plays them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PeakLimiter.h"

struct Mix_Chunk;

class MixerAudioBackend final : public AudioBackend {
 public:
  // Null (after logging why) when not even the dummy driver opens.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Release(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int voice, float gain) override;
  float Gain(int voice) const override;
  int VoiceCount() const override { return static_cast<int>(_taken.size()); }
  void SetMixListener(MixListener listener) override;

 private:
  struct Decoded {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
  };

  MixerAudioBackend(int rate, int channels);
  Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip);
  void FreeUnusedChunks();
  int TakeChannel();
  static void PostMix(void* self, uint8_t* stream, int bytes);

  std::map<uint64_t, Decoded> _decoded;  // by clip instance id
  std::vector<bool> _taken;              // per mixer channel
  int _deviceChannels;
  PeakLimiter _limiter;                  // the device thread's
  MixListener _listener;                 // read on the device's thread, set under its lock
  std::vector<float> _listened;          // the device thread's scratch for the listener
};
