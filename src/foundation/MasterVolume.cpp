/*
 * Moves the volumes and the mute switch between memory and the preferences store, and looks a
 * volume up by kind, with or without mute applied.
 */
#include "foundation/MasterVolume.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Quillbase::Sounds {

MasterVolume MasterVolume::Load() {
  return MasterVolume(PlayerPrefs::GetFloat(BgmKey, 1.0f), PlayerPrefs::GetFloat(SeKey, 1.0f),
                      PlayerPrefs::GetFloat(VoiceKey, 1.0f), PlayerPrefs::GetInt(MuteKey, 0) != 0);
}

void MasterVolume::Save() const {
  // Writes the raw members, not the getters: those read 0 while muted, and saving that would lose
  // the volumes to return to.
  PlayerPrefs::SetFloat(BgmKey, _bgm);
  PlayerPrefs::SetFloat(SeKey, _se);
  PlayerPrefs::SetFloat(VoiceKey, _voice);
  PlayerPrefs::SetInt(MuteKey, _mute ? 1 : 0);
  PlayerPrefs::Save();
}

float MasterVolume::GetVolume(SoundKind kind) const { return _mute ? 0.0f : Stored(kind); }

float MasterVolume::Stored(SoundKind kind) const {
  switch (kind) {
    case SoundKind::Bgm:
      return _bgm;
    case SoundKind::Se:
      return _se;
    case SoundKind::Voice:
      return _voice;
    case SoundKind::Ambient:
      break;
  }
  return 0.0f;
}

}  // namespace Quillbase::Sounds
