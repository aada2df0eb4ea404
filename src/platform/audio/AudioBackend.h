#pragma once
// What the audio system plays through: voices, one per playing source. The mixer backend's voices
// are SDL_mixer channels; the null backend keeps time and mixes in memory.
#include <cstddef>
#include <functional>
#include <memory>

class AudioClip;
struct AudioMixdown;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip on a free voice (more are made as needed); -1 when it cannot play (logged).
  virtual int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
  // Stops the voice and frees it for the next Start.
  virtual void Release(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual float Gain(int voice) const = 0;
  // Voices made so far.
  virtual int VoiceCount() const = 0;
  // Once per frame, after the frame's sounds have started and stopped.
  virtual void Update() {}
  // Hears every block the sound device plays (mono, -1..1, at the device's rate), on the device's
  // own thread; backends without a device ignore it. An empty listener stops the listening.
  using MixListener = std::function<void(const float* mono, size_t count, int rate)>;
  virtual void SetMixListener(MixListener) {}
  // The mix in memory, for backends that make one (headless); null otherwise.
  virtual AudioMixdown* Mixdown() { return nullptr; }
};
