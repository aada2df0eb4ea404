/*
 * Keeps a source's settings and passes its playback requests to the AudioSystem of the current
 * runtime, looked up anew on each call. The source holds no voice and no playing flag, so
 * isPlaying asks the system. Without a system, Play logs an error, Stop does nothing and isPlaying
 * is false.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("_clip", &AudioSource::_clip)
      .Field("_volume", &AudioSource::_volume)
      .Field("_loop", &AudioSource::_loop)
      .Field("_mute", &AudioSource::_mute)
      .Field("_playOnAwake", &AudioSource::_playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves a running sound alone.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
  if (AudioSystem* system = AudioSystem::Current()) system->ApplyGain(*this);
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  if (AudioSystem* system = AudioSystem::Current()) system->ApplyGain(*this);
}

// Limits the volume again because Describe exposes _volume itself, so a value can get there
// without SetVolume; the negated test also turns NaN into 0.
float AudioSource::audibleGain() const { return _mute || !(_volume > 0.0f) ? 0.0f : std::min(_volume, 1.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + name() + "' cannot play while it is disabled or inactive");
    return;
  }
  if (!_clip) {
    Debug::LogWarning("AudioSource on '" + name() + "' has no clip to play");
    return;
  }
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    Debug::LogError("AudioSource on '" + name() + "' cannot play '" + _clip->path() + "': this runtime has no AudioSystem");
    return;
  }
  system->Play(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* system = AudioSystem::Current()) system->Stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = AudioSystem::Current();
  return system && system->IsPlaying(*this);
}

void AudioSource::OnEnable() {
  // Checking the clip here spares a source without one the warning Play would log.
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
