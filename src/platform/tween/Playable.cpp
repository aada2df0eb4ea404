/*
 * Moves a playable along a forward-only timeline in microseconds, the delay first and the content
 * after it. Launch passes it to the current runner, or kills it when the host or the runner is
 * absent. GoTo makes the moves: it starts the playable once the delay is over, renders the span
 * just passed, calls OnUpdate and ends it at full length. Callbacks may end the playable midway,
 * so its state is checked again after them.
 */
#include "platform/tween/Playable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/tween/TweenRunner.h"

namespace {

// Runs a copy: the callback may end its playable, which drops the stored one while it runs.
void Call(const std::function<void()>& callback) {
  if (!callback) return;
  const std::function<void()> copy = callback;
  copy();
}

struct DepthScope {
  explicit DepthScope(int& depth) : depth(depth) { ++depth; }
  ~DepthScope() { --depth; }
  int& depth;
};

}  // namespace

Playable& Playable::SetDelay(float seconds) {
  if (_placed || HasBegunCounting()) {
    Debug::LogError("A tween delay can only be set before the tween starts or joins a sequence; ignored");
    return *this;
  }
  _delayMicros = ToMicros(seconds, "delay");
  return *this;
}

Playable& Playable::OnStart(std::function<void()> callback) {
  // End has already dropped the callbacks, so one stored afterwards would never run and could keep
  // its own handle alive.
  if (IsActive()) _onStart = std::move(callback);
  return *this;
}

Playable& Playable::OnUpdate(std::function<void()> callback) {
  if (IsActive()) _onUpdate = std::move(callback);
  return *this;
}

Playable& Playable::OnComplete(std::function<void()> callback) {
  if (IsActive()) _onComplete = std::move(callback);
  return *this;
}

void Playable::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) GoTo(Length());
  // A jump to the end has normally ended it already; this check keeps End(false) from turning
  // Complete into Killed.
  if (IsActive()) End(false);
}

float Playable::Duration() const { return static_cast<float>(static_cast<double>(_durationMicros) * 1e-6); }
float Playable::Delay() const { return static_cast<float>(static_cast<double>(_delayMicros) * 1e-6); }

void Playable::Launch(const std::shared_ptr<Playable>& playable) {
  if (!playable->_host) {
    Debug::LogError("A tween was made without a host component; it will not play");
    playable->End(false);
    return;
  }
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) {
    Debug::LogError("No TweenRunner was made for the current runtime; the tween will not play");
    playable->End(false);
    return;
  }
  runner->Adopt(playable);
}

int64_t Playable::ToMicros(float seconds, const char* what) {
  return Clock::DurationMicros(seconds, (std::string("tween ") + what).c_str());
}

void Playable::GoTo(int64_t position) {
  if (!IsActive()) return;
  if (!_host) {
    End(false);
    return;
  }
  // A GoTo inside one of this playable's own callbacks is a Kill(true): it finishes the jump
  // without calling OnUpdate again.
  const bool reentrant = _depth > 0;
  const int64_t previous = _position;
  position = std::min(position, Length());
  // The position starts at -1, so the first step to 0 counts as a move and can start a playable
  // without delay.
  if (position <= previous && !reentrant) return;  // no time passed (time scale 0)
  _position = std::max(position, previous);
  const DepthScope scope(_depth);
  if (_position < _delayMicros || !StartIfDue()) return;
  // Local time excludes the delay: with a delay of 200000, a step from 190000 to 215000 renders 0
  // to 15000.
  Render(std::max<int64_t>(previous - _delayMicros, 0), _position - _delayMicros);
  if (!IsActive()) return;
  if (!reentrant) {
    Call(_onUpdate);
    if (!IsActive()) return;
  }
  if (_position >= Length()) End(true);
}

bool Playable::StartIfDue() {
  if (_state == State::Waiting) {
    // Set before Begin and OnStart, so a Kill(true) from inside them does not start it a second
    // time.
    _state = State::Playing;
    Begin();
    Call(_onStart);
  }
  return IsActive();
}

void Playable::End(bool completed) {
  _state = completed ? State::Complete : State::Killed;
  std::function<void()> onComplete;
  // Moved to a local so that it survives the clearing below and runs last, after Ended.
  if (completed) onComplete = std::move(_onComplete);
  _onStart = nullptr;
  _onUpdate = nullptr;
  _onComplete = nullptr;
  Ended(completed);
  if (onComplete) onComplete();
}
