/*
 * Connects coroutine waits to the routine scheduler of the current Runtime. Each awaitable hands
 * its wait kind, with a time or condition, to SuspendOn, which finds the routine's state through
 * the promise's root and parks the waiting coroutine there. RoutineHandle reaches the same state
 * through a weak pointer, so it does not keep an ended routine alive.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    // The exception goes no further: the coroutine reaches its final suspend, and a parent
    // awaiting it continues as if the child had ended normally.
    Debug::LogError(std::string("Routine stopped by an error: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an unknown error");
  }
}

namespace {
void SuspendOn(Routine::Handle h, RoutineState::Wait wait, float seconds, std::function<bool()> condition) {
  // Start sets root on the outermost routine and co_await copies it to each child, so null means
  // the chain was never started.
  RoutineState* root = h.promise().root;
  if (!root) {
    Debug::LogError("A routine waited without being started on a host; it will not resume");
    return;
  }
  Runtime::Current().routines().Suspend(*root, h, wait, seconds, std::move(condition));
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { SuspendOn(h, RoutineState::Wait::NextFrame, 0, {}); }
void Seconds::await_suspend(Routine::Handle h) const { SuspendOn(h, RoutineState::Wait::Seconds, seconds, {}); }
void SecondsRealtime::await_suspend(Routine::Handle h) const {
  SuspendOn(h, RoutineState::Wait::SecondsRealtime, seconds, {});
}
void Until::await_suspend(Routine::Handle h) const { SuspendOn(h, RoutineState::Wait::Until, 0, condition); }

bool RoutineHandle::IsRunning() const {
  const auto state = _state.lock();
  return state && !state->stopped && !state->top.done();
}

void RoutineHandle::Stop() const {
  if (const auto state = _state.lock(); state && Runtime::Exists()) Runtime::Current().routines().Stop(*state);
}
