#pragma once
// Plays an AudioClip through the runtime's AudioSystem. A muted source keeps playing, silently;
// `loop` is read when playback starts. Disabling or destroying the source stops it, and a
// source with playOnAwake plays its clip each time it is enabled.
#include <memory>

#include "platform/core/Behaviour.h"

class AudioClip;
template <class T>
class TypeBuilder;

class AudioSource final : public Behaviour {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A new clip stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return _volume; }
  void SetVolume(float volume);  // kept within 0..1
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // From the start of the clip, also when it is already playing.
  void Play();
  void Stop();
  bool isPlaying() const;
  // What the backend is given: 0 while muted, else the volume.
  float audibleGain() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
};
