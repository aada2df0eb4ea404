#pragma once
// Something the tween runner plays on a timeline: a delay, then its own duration. Tweens and
// sequences derive from it. Every playable is tied to a host component: once the host is destroyed
// it is killed without completing, and while the host's object is inactive in the hierarchy a
// playable the runner drives (not one inside a sequence) stands still, like the host's Update.
// So a tween that activates its own object when it starts needs a host outside that object.
//
// Handles are shared pointers: a finished or killed playable stays safe to query. Callbacks are
// dropped when it ends, so a callback may hold the handle without keeping it alive for ever.
// Chain the options of the derived type (SetEase, Append) before these shared ones.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Playable {
 public:
  virtual ~Playable() = default;
  Playable(const Playable&) = delete;
  Playable& operator=(const Playable&) = delete;

  // Only before it starts and before it is placed in a sequence.
  Playable& SetDelay(float seconds);
  Playable& OnStart(std::function<void()> callback);     // once, when the delay has passed
  Playable& OnUpdate(std::function<void()> callback);    // after each step that moved it
  Playable& OnComplete(std::function<void()> callback);  // once, after the end values are set

  // Ends it at once. With complete, it first jumps to its end: end values, OnStart if still due,
  // and OnComplete.
  void Kill(bool complete = false);

  bool IsActive() const { return _state == State::Waiting || _state == State::Playing; }
  bool IsPlaying() const { return _state == State::Playing; }  // started and not yet ended
  bool IsComplete() const { return _state == State::Complete; }
  float Duration() const;  // without the delay
  float Delay() const;
  Component* host() const { return _host.get(); }

 protected:
  explicit Playable(Component* host) : _host(host) {}
  // Hands a new playable to the current runtime's tween runner.
  static void Launch(const std::shared_ptr<Playable>& playable);
  // Converts a time given by a caller; a negative or non-finite one is reported and read as 0.
  static int64_t ToMicros(float seconds, const char* what);

  int64_t DurationMicros() const { return _durationMicros; }
  void SetDurationMicros(int64_t micros) { _durationMicros = micros; }
  bool IsPlaced() const { return _placed; }
  bool HasBegunCounting() const { return _position >= 0; }

  virtual void Begin() {}                                // at the start, after the delay
  virtual void Render(int64_t from, int64_t to) = 0;    // moves from one local time to another
  virtual void Ended(bool /*completed*/) {}

 private:
  friend class Sequence;
  friend class TweenRunner;
  enum class State { Waiting, Playing, Complete, Killed };

  int64_t Length() const { return _delayMicros + _durationMicros; }
  // The runner's step: the first one puts it at its beginning, later ones add the frame time.
  void Step(int64_t deltaMicros) { GoTo(_position < 0 ? 0 : _position + deltaMicros); }
  // Moves forward to a time measured from the start of the delay.
  void GoTo(int64_t position);
  bool StartIfDue();
  void End(bool completed);

  Ref<Component> _host;
  State _state = State::Waiting;
  bool _placed = false;  // held by a sequence, which drives it
  int _depth = 0;        // GoTo calls in progress: a callback may kill with completion
  int64_t _delayMicros = 0;
  int64_t _durationMicros = 0;
  int64_t _position = -1;  // not yet stepped
  std::function<void()> _onStart;
  std::function<void()> _onUpdate;
  std::function<void()> _onComplete;
};
