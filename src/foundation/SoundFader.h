#pragma once
// Moves channel volumes toward a target at a constant rate, one step per frame, and stops a
// channel that has faded to 0. A fade lands exactly on its target, so completion is an exact test.
#include <vector>

#include "platform/core/Routine.h"

namespace Quillbase::Sounds {
class ISoundChannel;
}

namespace Quillbase::Sounds::Impl {

class SoundFader {
 public:
  class FaderState {
   public:
    explicit FaderState(ISoundChannel& channel) : Channel(&channel) {}
    // One frame's step, never past the target.
    void Update();
    bool IsCompleted() const;

    ISoundChannel* Channel;
    float TargetVolume = 0.0f;
    float DeltaVolume = 0.0f;  // per second; negative when fading down
  };

  // Runs once per frame for as long as its host lives.
  Routine ExecuteFader();
  // A second fade of the same channel replaces the first. With 0 seconds the volume is set at once
  // and the channel keeps playing, even at 0.
  void SetFade(ISoundChannel& channel, float targetVolume, float seconds);
  bool IsFadingOut(const ISoundChannel& channel) const;
  // Drops the channel's fade, leaving its volume where it is.
  void Cancel(const ISoundChannel& channel);

 private:
  FaderState* Find(const ISoundChannel& channel);
  void Step();

  std::vector<FaderState> _states;
  std::vector<FaderState> _removeList;
};

}  // namespace Quillbase::Sounds::Impl
