/*
 * Runs routines on behalf of a Behaviour. Start runs one up to its first wait; Suspend notes what
 * it waits for, and ResumeAll later resumes those that are due. _states owns the states and
 * _byHost finds them by host. Stopping only sets a mark: Release destroys the frames, immediately
 * when nothing is being resumed, otherwise from RemoveEnded after the pass, so _states keeps its
 * indexes while ResumeAll walks it.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(const Behaviour& host, Routine routine) {
  if (routine.done()) return {};
  auto state = std::make_shared<RoutineState>();
  state->top = std::move(routine);
  state->host = &host;
  state->top.handle().promise().root = state.get();
  state->leaf = state->top.handle();
  // Listed before the first Resume, because the routine may stop its own host on the way to its
  // first wait and StopAll finds it only through _byHost.
  _states.push_back(state);
  _byHost[&host].push_back(state.get());
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> leaf, RoutineState::Wait wait,
                               float seconds, std::function<bool()> condition) {
  state.leaf = leaf;
  state.wait = wait;
  // IsDue asks for a later frame than this one, so even a wait of 0 seconds lasts until the next
  // frame.
  state.suspendFrame = _clock.frameCount();
  state.condition = std::move(condition);
  const int64_t now = wait == RoutineState::Wait::SecondsRealtime ? _clock.unscaledTimeMicros() : _clock.timeMicros();
  // With the clock at 1,000,000 and a wait of 0.25 s, wakeMicros becomes 1,250,000.
  state.wakeMicros = now + static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

void RoutineScheduler::Resume(RoutineState& state) {
  // Suspend sets a new wait during resume(); a routine that ends instead keeps None, which is
  // never due.
  state.wait = RoutineState::Wait::None;
  state.running = true;
  state.leaf.resume();
  state.running = false;
  if (state.top.done()) state.stopped = true;
  // A routine stopped while it ran (it stopped itself) is released here, once it has suspended.
  if (state.stopped && !_resuming) Release({&state});
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
  if (state.stopped || _clock.frameCount() <= state.suspendFrame) return false;
  switch (state.wait) {
    case RoutineState::Wait::NextFrame: return true;
    case RoutineState::Wait::Seconds: return _clock.timeMicros() >= state.wakeMicros;
    case RoutineState::Wait::SecondsRealtime: return _clock.unscaledTimeMicros() >= state.wakeMicros;
    case RoutineState::Wait::Until: return state.condition();
    case RoutineState::Wait::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeAll() {
  _resuming = true;
  // Routines started during this pass have already run to their first wait.
  const size_t count = _states.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy of the pointer, since a routine started by this one may make _states reallocate.
    const std::shared_ptr<RoutineState> state = _states[i];
    if (IsDue(*state)) Resume(*state);
  }
  // Lowered before the cleanup, so a Stop called from a frame's destructor releases its routine
  // directly.
  _resuming = false;
  RemoveEnded();
}

void RoutineScheduler::Stop(RoutineState& state) {
  state.stopped = true;
  if (!state.running && !_resuming) Release({&state});
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  const auto it = _byHost.find(&host);
  if (it == _byHost.end()) return;
  // Copied because Release erases from the host's own list and drops its map entry when that runs
  // empty.
  const std::vector<RoutineState*> states = it->second;
  for (RoutineState* state : states) state->stopped = true;
  _statesVisited += states.size();
  if (!_resuming) Release(states);
}

void RoutineScheduler::Release(const std::vector<RoutineState*>& states) {
  // Frames still executing (a routine that stopped its own host) are kept until they suspend.
  std::vector<Routine> frames;
  for (RoutineState* state : states) {
    ++_statesVisited;
    if (!state->stopped || state->running || state->released) continue;
    state->released = true;
    ++_released;
    auto& siblings = _byHost[state->host];
    std::erase(siblings, state);
    if (siblings.empty()) _byHost.erase(state->host);
    frames.push_back(std::move(state->top));
  }
  // Released states leave the list once they are the larger part, so sweeping stays linear.
  if (_released * 2 > _states.size() && !_resuming) {
    _statesVisited += _states.size();
    std::erase_if(_states, [](const std::shared_ptr<RoutineState>& s) { return s->released; });
    _released = 0;
  }
  // Destroying frames runs destructors that may start or stop routines; do it after the bookkeeping.
  frames.clear();
}

void RoutineScheduler::RemoveEnded() {
  // Collected first, since Release may itself sweep _states.
  std::vector<RoutineState*> stopped;
  for (const auto& state : _states) {
    if (state->stopped && !state->released) stopped.push_back(state.get());
  }
  _statesVisited += _states.size();
  Release(stopped);
  // Release sweeps only past half (3 released of 5, not 2 of 5); this drops the remainder.
  std::erase_if(_states, [](const std::shared_ptr<RoutineState>& s) { return s->released; });
  _released = 0;
}
