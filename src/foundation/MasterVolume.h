#pragma once
// Per-kind master volumes and the global mute switch, kept in the preferences store. While muted
// every kind reads 0; the stored volumes stay as they are. Setters store without clamping.
#include "foundation/SoundKind.h"

namespace Quillbase::Sounds {

class MasterVolume {
 public:
  static constexpr const char* BgmKey = "MasterVolume.Bgm";
  static constexpr const char* SeKey = "MasterVolume.Se";
  static constexpr const char* VoiceKey = "MasterVolume.Voice";
  static constexpr const char* MuteKey = "MasterVolume.Mute";  // int 0/1

  MasterVolume() = default;
  MasterVolume(float bgm, float se, float voice, bool mute) : _bgm(bgm), _se(se), _voice(voice), _mute(mute) {}

  // The stored values; 1, 1, 1 and not muted for keys never written.
  static MasterVolume Load();
  // Writes the four keys and saves the store.
  void Save() const;

  float Bgm() const { return _mute ? 0.0f : _bgm; }
  void SetBgm(float volume) { _bgm = volume; }
  float Se() const { return _mute ? 0.0f : _se; }
  void SetSe(float volume) { _se = volume; }
  float Voice() const { return _mute ? 0.0f : _voice; }
  void SetVoice(float volume) { _voice = volume; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }

  // 0 when muted and for Ambient.
  float GetVolume(SoundKind kind) const;
  // The kind's volume as stored, muted or not; 0 for Ambient.
  float Stored(SoundKind kind) const;

 private:
  float _bgm = 1.0f;
  float _se = 1.0f;
  float _voice = 1.0f;
  bool _mute = false;
};

}  // namespace Quillbase::Sounds
