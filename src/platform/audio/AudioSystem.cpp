/*
 * Links playing sources to backend voices. Play starts a voice and records it in _playing; the
 * voice goes back to the backend through Stop, or through AfterLateUpdate once the sound has ended
 * or the source is gone. A system also sits in g_systems from construction to destruction, where
 * Current finds the one belonging to the current runtime.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

namespace {
std::vector<AudioSystem*> g_systems;
}

AudioSystem::AudioSystem(Runtime& runtime, Backend backend) : _runtime(runtime), _kind(backend) {
  if (_kind == Backend::Mixer) _backend = MixerAudioBackend::Open();
  if (!_backend) {
    if (_kind == Backend::Mixer) Debug::LogError("Audio runs without sound: the mixer could not be opened");
    _kind = Backend::Null;
    _backend = std::make_unique<NullAudioBackend>(_runtime.clock());
  }
  _runtime.AddSystem(*this);
  g_systems.push_back(this);
}

AudioSystem::~AudioSystem() {
  std::erase(g_systems, this);
  _runtime.RemoveSystem(*this);
}

AudioSystem* AudioSystem::Current() {
  if (!Runtime::Exists()) return nullptr;
  const Runtime* runtime = &Runtime::Current();
  // Searched from the back, so the newest system wins if a runtime has several.
  const auto found = std::find_if(g_systems.rbegin(), g_systems.rend(),
                                  [runtime](const AudioSystem* s) { return &s->_runtime == runtime; });
  return found == g_systems.rend() ? nullptr : *found;
}

const AudioSystem::Playback* AudioSystem::Find(const AudioSource& source) const {
  const auto found = std::find_if(_playing.begin(), _playing.end(), [&](const Playback& p) { return p.key == &source; });
  return found == _playing.end() ? nullptr : &*found;
}

void AudioSystem::Play(AudioSource& source) {
  // Stopping first keeps one entry per source, which Find relies on, and makes Play restart the
  // sound.
  Stop(source);
  const int voice = _backend->Start(source.clip(), source.loop(), source.audibleGain());
  // A negative voice means the backend could not start the clip; the source then reads as not
  // playing.
  if (voice >= 0) _playing.push_back({&source, &source, voice});
}

void AudioSystem::Stop(const AudioSource& source) {
  const Playback* playback = Find(source);
  if (!playback) return;
  _backend->Release(playback->voice);
  // The voice is released before this, as erasing leaves `playback` pointing at another entry or
  // past the end.
  _playing.erase(_playing.begin() + (playback - _playing.data()));
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const Playback* playback = Find(source);
  return playback && _backend->IsPlaying(playback->voice);
}

void AudioSystem::ApplyGain(const AudioSource& source) {
  if (const Playback* playback = Find(source)) _backend->SetGain(playback->voice, source.audibleGain());
}

float AudioSystem::GainOf(const AudioSource& source) const {
  return IsPlaying(source) ? _backend->Gain(Find(source)->voice) : 0.0f;
}

int AudioSystem::VoiceCount() const { return _backend->VoiceCount(); }

AudioMixdown* AudioSystem::Mixdown() { return _backend->Mixdown(); }

void AudioSystem::SetMixListener(std::function<void(const float* mono, size_t count, int rate)> listener) {
  _backend->SetMixListener(std::move(listener));
}

void AudioSystem::AfterLateUpdate() {
  _backend->Update();
  std::erase_if(_playing, [this](const Playback& p) {
    // A finished voice stays reserved until this point, so sounds that end by themselves need no
    // Stop.
    if (p.source && _backend->IsPlaying(p.voice)) return false;
    _backend->Release(p.voice);
    return true;
  });
}
