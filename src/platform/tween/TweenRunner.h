#pragma once
// Plays the tweens and sequences of one runtime, once per frame after the routines, in scaled
// game time. Make one after its runtime, like the other systems; tweens made while the current
// runtime has no runner log an error and do not play.
//
// A tween made during a frame gets its first update, which applies its start values, in that
// frame's tween pass (or the next one when it was made during the pass); time counts from there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/RuntimeSystem.h"

class Playable;
class Runtime;

class TweenRunner final : public RuntimeSystem {
 public:
  explicit TweenRunner(Runtime& runtime);
  // Kills what is still playing, without completing it.
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void AfterRoutines() override;

  // The runner of the current runtime, or null when none was made for it.
  static TweenRunner* Current();

 private:
  friend class Playable;
  void Adopt(std::shared_ptr<Playable> playable) { _playing.push_back(std::move(playable)); }

  Runtime& _runtime;
  std::vector<std::shared_ptr<Playable>> _playing;
  int64_t _lastTimeMicros;
};
