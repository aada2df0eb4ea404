#pragma once
// The audio server of one runtime: it gives each playing AudioSource a voice of its backend and
// frees the voices of sounds that have ended. Make one after its runtime, like the other systems;
// a source played while its runtime has none logs an error and stays silent.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeSystem.h"

class AudioBackend;
class AudioSource;
struct AudioMixdown;
class Runtime;

class AudioSystem final : public RuntimeSystem {
 public:
  enum class Backend { Null, Mixer };

  // Mixer falls back to Null (with a logged error) when SDL audio cannot open at all.
  AudioSystem(Runtime& runtime, Backend backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();
  Backend backend() const { return _kind; }

  // Used by AudioSource.
  void Play(AudioSource& source);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  void ApplyGain(const AudioSource& source);

  // The gain a source is heard at (0 while muted), 0 when it is not playing.
  float GainOf(const AudioSource& source) const;
  // Voices (mixer channels) made so far; one per source that played at the same time.
  int VoiceCount() const;
  // What a headless run's mix in memory has heard (turn capturing on to keep its samples); null
  // with a sound device, whose mix the device keeps.
  AudioMixdown* Mixdown();
  // Hears what the sound device plays (see AudioBackend::SetMixListener); nothing without one.
  void SetMixListener(std::function<void(const float* mono, size_t count, int rate)> listener);

  void AfterLateUpdate() override;

 private:
  struct Playback {
    Ref<AudioSource> source;
    const AudioSource* key;  // still comparable after the source is gone
    int voice;
  };

  const Playback* Find(const AudioSource& source) const;

  Runtime& _runtime;
  Backend _kind;
  std::unique_ptr<AudioBackend> _backend;
  std::vector<Playback> _playing;
};
