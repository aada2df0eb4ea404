#pragma once
// The app's one sound player, on a scene object of its own that survives scene loads. Eight
// channels: 0 music, 1 voice, 2 to 7 effects. Sounds are named by identifier, loaded once from
// "Sounds/" + identifier and kept for the rest of the run. Master volumes and mute live in the
// preferences store.
//
// A sound that starts on a channel ends the fade begun there for the sound it replaces, so music
// started while the old music fades out plays on at the master volume instead of being faded
// out and stopped with it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ISoundChannel.h"
#include "foundation/ISoundEntity.h"
#include "foundation/MasterVolume.h"
#include "foundation/SoundFader.h"
#include "foundation/SoundKind.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Quillbase::Sounds {

class SoundManager final : public Behaviour {
 public:
  static constexpr int NumChannels = 8;
  static constexpr int LoopInfinite = -1;
  using Channels = std::array<std::unique_ptr<ISoundChannel>, NumChannels>;

  // Made on first use, on an object named "SoundManager" kept across scene loads.
  static SoundManager& Instance();
  // The live manager, or null; never makes one (for stops during a teardown).
  static SoundManager* Find() { return _instance.get(); }

  // The stored volumes, read when the manager starts (or at the first use before that).
  Sounds::MasterVolume& MasterVolume();
  // Saved at once; effects already playing keep their volume, the next Play uses the new one.
  // Playing music and voice, which loop, take the new volume at once.
  void Mute(bool isMute);
  // The kind's master volume, 0 to 1, saved at once; what of the kind plays takes it at once too.
  void SetVolume(SoundKind kind, float volume);

  // Music already playing under the same identifier, and not fading out, keeps playing.
  void Play(SoundKind kind, const std::string& entityId, int loopCount = 0);
  // With an empty identifier: whether anything of the kind plays.
  bool IsPlaying(SoundKind kind, std::string_view entityId);
  // Music fades over fadeOutSec, effects and voice over 0.1 s; a channel that reaches 0 is
  // stopped. Throws std::out_of_range for a value outside SoundKind.
  void Stop(SoundKind kind, float fadeOutSec);

  // Made on the first call, on the manager's object.
  const Channels& GetChannels();
  // None for Ambient.
  ISoundChannel* SelectChannel(SoundKind kind, std::string_view entityId);
  // The first idle effect channel, else the one playing this identifier, else the oldest sound.
  static ISoundChannel* SelectSeChannel(const Channels& channels, std::string_view entityId);
  const ISoundEntity& GetEntity(const std::string& entityId);

  void Start() override;

 private:
  static constexpr size_t BgmChannel = 0;
  static constexpr size_t VoiceChannel = 1;
  static constexpr size_t FirstSeChannel = 2;
  static constexpr float ShortFadeSeconds = 0.1f;

  struct ChannelRange {
    size_t first = 0;
    size_t end = 0;  // one past the last; empty for Ambient
  };
  static ChannelRange RangeOf(SoundKind kind);
  // Playing channels of the kind, unless fading out, take its master volume.
  void Retune(SoundKind kind);

  static Ref<SoundManager> _instance;
  std::optional<Sounds::MasterVolume> _masterVolume;
  std::map<std::string, std::unique_ptr<ISoundEntity>, std::less<>> _cache;
  Impl::SoundFader _fader;
  Channels _channels;
};

}  // namespace Quillbase::Sounds
