#pragma once
// One playback channel of the sound manager.
#include <optional>
#include <string>

namespace Quillbase::Sounds {

class ISoundEntity;

class ISoundChannel {
 public:
  virtual ~ISoundChannel() = default;

  virtual int Id() const = 0;
  // The identifier of the last sound started here, kept after it ends; none before the first.
  virtual const std::optional<std::string>& EntityId() const = 0;
  virtual bool IsPlaying() const = 0;
  // Game time at which the last sound started.
  virtual float StartTime() const = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  // A negative loopCount loops for ever; any other count plays once.
  virtual void Play(const ISoundEntity& entity, int loopCount) = 0;
  virtual void Stop() = 0;
};

}  // namespace Quillbase::Sounds
