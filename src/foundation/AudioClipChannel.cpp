/*
 * Plays one clip at a time on the active source and, when it interrupts a clip, moves on to the
 * next source in the ring. The volume is kept in the channel and written to whichever source is
 * active, so Play sets it again after a switch.
 */
#include "foundation/AudioClipChannel.h"

#include <algorithm>

#include "foundation/ISoundEntity.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Quillbase::Sounds::Impl {

AudioClipChannel::AudioClipChannel(int id, GameObject& go, bool doubleBuffer) : _id(id) {
  const int count = doubleBuffer ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    AudioSource* source = go.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    _sources.emplace_back(source);
  }
}

bool AudioClipChannel::IsPlaying() const {
  const AudioSource* source = ActiveSource();
  return source && source->isPlaying();
}

void AudioClipChannel::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSource* source = ActiveSource()) source->SetVolume(_volume);
}

void AudioClipChannel::Play(const ISoundEntity& entity, int loopCount) {
  std::shared_ptr<AudioClip> clip = entity.GetSource<AudioClip>();
  if (!clip) {
    Debug::Log("Unsupported Source Type");
    return;
  }
  if (IsPlaying()) {
    ActiveSource()->Stop();
    // With two sources the index goes 0, 1, 0; with one, (0 + 1) % 1 stays 0 and the same source
    // is reused.
    _activeSource = (_activeSource + 1) % static_cast<int>(_sources.size());
  }
  AudioSource* source = ActiveSource();
  if (!source) return;  // its object has been destroyed
  // Stop leaves the sources muted, so one used again would otherwise stay silent.
  source->SetMute(false);
  source->SetClip(std::move(clip));
  // A negative count loops; zero and above turn looping off.
  source->SetLoop(loopCount < 0);
  source->SetVolume(_volume);
  source->Play();
  _startTime = Time::time();
  _entityId = entity.Id();
}

void AudioClipChannel::Stop() {
  for (const Ref<AudioSource>& source : _sources) {
    if (!source) continue;
    source->SetMute(true);
    source->Stop();
    source->SetClip(nullptr);
  }
}

}  // namespace Quillbase::Sounds::Impl
