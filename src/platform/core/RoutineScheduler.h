/*
 * Each started routine has one RoutineState, owned by the scheduler and watched weakly by its
 * handles. Start runs it to its first wait, Suspend records what it waits for, and ResumeAll
 * continues it when due, never in the frame it suspended. RemoveEnded destroys the frames of
 * stopped routines that are not running.
 */
#pragma once
// Keeps the started routines and resumes them once per frame, after Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Behaviour;
class Clock;

struct RoutineState {
  enum class Wait { None, NextFrame, Seconds, SecondsRealtime, Until };
  Routine top;
  const Behaviour* host = nullptr;
  // The innermost waiting coroutine, which is the one to resume; top owns the outermost.
  std::coroutine_handle<> leaf;
  Wait wait = Wait::None;
  int64_t wakeMicros = 0;
  int64_t suspendFrame = 0;
  std::function<bool()> condition;
  bool stopped = false;
  bool running = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(const Behaviour& host, Routine routine);
  void Stop(RoutineState& state);
  void StopAll(const Behaviour& host);
  void ResumeAll();
  size_t Count() const { return _states.size(); }

  // Called by the awaitables when a routine suspends.
  void Suspend(RoutineState& state, std::coroutine_handle<> leaf, RoutineState::Wait wait, float seconds,
               std::function<bool()> condition);

 private:
  bool IsDue(const RoutineState& state) const;
  void Resume(RoutineState& state);
  void RemoveEnded();

  const Clock& _clock;
  std::vector<std::shared_ptr<RoutineState>> _states;
  // Set while ResumeAll walks _states by index; removal waits until it is done, or entries would
  // shift.
  bool _resuming = false;
};
