/*
 * Turns requests made by sound kind into work on a fixed set of channels. Play picks a channel,
 * fetches the sound from the cache, sets the volume and starts it, while Stop only hands fades to
 * the fader, whose routine Start launches. Channels, volumes and sounds are each made at first
 * need, so calls may come before Start.
 */
#include "foundation/SoundManager.h"

#include <algorithm>

#include <stdexcept>

#include "foundation/AudioClipChannel.h"
#include "foundation/AudioClipEntity.h"
#include "platform/core/Objects.h"

namespace Quillbase::Sounds {

Ref<SoundManager> SoundManager::_instance;

SoundManager& SoundManager::Instance() {
  if (!_instance) {
    GameObject* object = GameObject::Create("SoundManager");
    _instance = object->AddComponent<SoundManager>();
    DontDestroyOnLoad(object);
  }
  return *_instance;
}

void SoundManager::Start() {
  MasterVolume();
  StartRoutine(_fader.ExecuteFader());
}

Sounds::MasterVolume& SoundManager::MasterVolume() {
  if (!_masterVolume) _masterVolume = Sounds::MasterVolume::Load();
  return *_masterVolume;
}

void SoundManager::Mute(bool isMute) {
  MasterVolume().SetMute(isMute);
  MasterVolume().Save();
  // Music and voice loop until stopped, so they would never hear the switch; effects are short
  // and keep the volume they started at.
  Retune(SoundKind::Bgm);
  Retune(SoundKind::Voice);
}

void SoundManager::SetVolume(SoundKind kind, float volume) {
  // Clamped here because the setters store whatever they are given.
  const float v = std::clamp(volume, 0.0f, 1.0f);
  if (kind == SoundKind::Bgm) MasterVolume().SetBgm(v);
  if (kind == SoundKind::Se) MasterVolume().SetSe(v);
  if (kind == SoundKind::Voice) MasterVolume().SetVoice(v);
  MasterVolume().Save();
  // While muted the new volume is stored, but this still applies 0 to the channels.
  Retune(kind);
}

void SoundManager::Retune(SoundKind kind) {
  const ChannelRange range = RangeOf(kind);
  for (size_t id = range.first; id < range.end; ++id) {
    ISoundChannel* channel = _channels[id].get();
    // Slots are null until GetChannels has run, and a volume change alone makes no channels. A
    // channel fading out is skipped, or the ending sound would jump back up.
    if (channel && channel->IsPlaying() && !_fader.IsFadingOut(*channel)) channel->SetVolume(MasterVolume().GetVolume(kind));
  }
}

void SoundManager::Play(SoundKind kind, const std::string& entityId, int loopCount) {
  ISoundChannel* channel = SelectChannel(kind, entityId);
  if (!channel) return;
  // The identifier outlives its sound, so IsPlaying is tested too. Music that is fading out must
  // start again, or its fade would go on to stop it.
  const bool sameMusicPlays = kind == SoundKind::Bgm && channel->EntityId() == entityId && channel->IsPlaying() &&
                              !_fader.IsFadingOut(*channel);
  if (sameMusicPlays) return;
  const ISoundEntity& entity = GetEntity(entityId);
  channel->SetVolume(MasterVolume().GetVolume(kind));
  channel->Play(entity, loopCount);
  // The channel takes the identifier only when the sound starts: a sound without data leaves the
  // previous one, and its fade, as they were.
  if (channel->EntityId() == entityId) _fader.Cancel(*channel);
}

bool SoundManager::IsPlaying(SoundKind kind, std::string_view entityId) {
  const Channels& channels = GetChannels();
  const ChannelRange range = RangeOf(kind);
  for (size_t i = range.first; i < range.end; ++i) {
    if (entityId.empty()) {
      if (channels[i]->IsPlaying()) return true;
    } else if (channels[i]->EntityId() == entityId) {
      return channels[i]->IsPlaying();
    }
  }
  return false;
}

void SoundManager::Stop(SoundKind kind, float fadeOutSec) {
  // Checked first because RangeOf gives an empty range for an unknown value, which would turn the
  // mistake into a silent no-op.
  if (kind < SoundKind::Bgm || kind > SoundKind::Ambient) {
    throw std::out_of_range("SoundManager::Stop: argument 'kind' is " + std::to_string(static_cast<int>(kind)) +
                            ", which is not a SoundKind");
  }
  const float seconds = kind == SoundKind::Bgm ? fadeOutSec : ShortFadeSeconds;
  const Channels& channels = GetChannels();
  const ChannelRange range = RangeOf(kind);
  for (size_t i = range.first; i < range.end; ++i) _fader.SetFade(*channels[i], 0.0f, seconds);
}

// Ranges are half-open: Bgm is 0 to 1, Voice 1 to 2, Se 2 to 8. Ambient falls out of the switch to
// first == end, so loops over it do nothing.
SoundManager::ChannelRange SoundManager::RangeOf(SoundKind kind) {
  switch (kind) {
    case SoundKind::Bgm:
      return {BgmChannel, BgmChannel + 1};
    case SoundKind::Voice:
      return {VoiceChannel, VoiceChannel + 1};
    case SoundKind::Se:
      return {FirstSeChannel, NumChannels};
    case SoundKind::Ambient:
      break;
  }
  return {};
}

const SoundManager::Channels& SoundManager::GetChannels() {
  // The channels are made together, so the first slot answers for the whole array.
  if (!_channels[0]) {
    for (size_t i = 0; i < NumChannels; ++i) {
      _channels[i] = std::make_unique<Impl::AudioClipChannel>(static_cast<int>(i), gameObject(), false);
    }
  }
  return _channels;
}

ISoundChannel* SoundManager::SelectChannel(SoundKind kind, std::string_view entityId) {
  const Channels& channels = GetChannels();
  switch (kind) {
    case SoundKind::Bgm:
      return channels[BgmChannel].get();
    case SoundKind::Voice:
      return channels[VoiceChannel].get();
    case SoundKind::Se:
      return SelectSeChannel(channels, entityId);
    case SoundKind::Ambient:
      break;
  }
  return nullptr;
}

ISoundChannel* SoundManager::SelectSeChannel(const Channels& channels, std::string_view entityId) {
  for (size_t i = FirstSeChannel; i < NumChannels; ++i) {
    if (!channels[i]->IsPlaying()) return channels[i].get();
  }
  // Reached only when every effect channel is busy, so a match is a running copy of this sound,
  // reused before a different one is cut off.
  for (size_t i = FirstSeChannel; i < NumChannels; ++i) {
    if (channels[i]->EntityId() == entityId) return channels[i].get();
  }
  ISoundChannel* oldest = channels[FirstSeChannel].get();
  for (size_t i = FirstSeChannel + 1; i < NumChannels; ++i) {
    // With start times 3, 1, 1, 4, 5, 6 on channels 2 to 7, channel 3 is taken.
    if (channels[i]->StartTime() < oldest->StartTime()) oldest = channels[i].get();  // a tie keeps the lower one
  }
  return oldest;
}

const ISoundEntity& SoundManager::GetEntity(const std::string& entityId) {
  auto found = _cache.find(entityId);
  if (found == _cache.end()) {
    auto entity = std::make_unique<Impl::AudioClipEntity>(entityId);
    // An entity without a clip is cached as well, so a missing file is tried and logged once. Map
    // nodes stay put, so returned references survive later insertions.
    found = _cache.emplace(entity->Id(), std::move(entity)).first;
  }
  return *found->second;
}

}  // namespace Quillbase::Sounds
