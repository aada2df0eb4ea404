#pragma once
// A channel over audio sources added to a scene object: one source, or two with double buffering,
// where a sound that interrupts a playing one starts on the other source.
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISoundChannel.h"
#include "platform/core/Ref.h"

class AudioSource;
class GameObject;

namespace Quillbase::Sounds::Impl {

class AudioClipChannel final : public ISoundChannel {
 public:
  AudioClipChannel(int id, GameObject& go, bool doubleBuffer);

  int Id() const override { return _id; }
  const std::optional<std::string>& EntityId() const override { return _entityId; }
  // Whether the active source is playing.
  bool IsPlaying() const override;
  float StartTime() const override { return _startTime; }
  float Volume() const override { return _volume; }
  // Kept within 0..1 and applied to the active source at once.
  void SetVolume(float volume) override;
  // An entity without an audio clip logs "Unsupported Source Type" and leaves the channel as it is.
  void Play(const ISoundEntity& entity, int loopCount) override;
  // Mutes, stops and empties every source; EntityId and StartTime stay.
  void Stop() override;

  int ActiveSourceIndex() const { return _activeSource; }

 private:
  AudioSource* ActiveSource() const { return _sources[static_cast<size_t>(_activeSource)].get(); }

  std::vector<Ref<AudioSource>> _sources;
  int _activeSource = 0;
  int _id;
  std::optional<std::string> _entityId;
  float _startTime = 0.0f;
  float _volume = 1.0f;
};

}  // namespace Quillbase::Sounds::Impl
