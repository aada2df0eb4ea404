#pragma once
// Keeps the started routines and resumes them once per frame, after Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Behaviour;
class Clock;

struct RoutineState {
  enum class Wait { None, NextFrame, Seconds, SecondsRealtime, Until };
  Routine top;
  const Behaviour* host = nullptr;
  std::coroutine_handle<> leaf;
  Wait wait = Wait::None;
  int64_t wakeMicros = 0;
  int64_t suspendFrame = 0;
  std::function<bool()> condition;
  bool stopped = false;
  bool running = false;
  bool released = false;  // its frames are gone; it leaves the list at the next sweep
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(const Behaviour& host, Routine routine);
  void Stop(RoutineState& state);
  // Costs what the host's own routines cost, however many other hosts have routines: objects
  // deactivated by the thousand (a zone's enemies) stop theirs one by one.
  void StopAll(const Behaviour& host);
  void ResumeAll();
  size_t Count() const { return _states.size() - _released; }
  // How many routine states stopping and removing routines have looked at so far: the work the
  // scheduler did outside resuming (the bench and tests watch it stay in step with the routines).
  uint64_t statesVisited() const { return _statesVisited; }

  // Called by the awaitables when a routine suspends.
  void Suspend(RoutineState& state, std::coroutine_handle<> leaf, RoutineState::Wait wait, float seconds,
               std::function<bool()> condition);

 private:
  bool IsDue(const RoutineState& state) const;
  void Resume(RoutineState& state);
  // Destroys the frames of the given stopped routines that are not executing.
  void Release(const std::vector<RoutineState*>& states);
  // Releases every stopped routine and drops the released from the lists.
  void RemoveEnded();

  const Clock& _clock;
  std::vector<std::shared_ptr<RoutineState>> _states;           // in start order
  std::unordered_map<const Behaviour*, std::vector<RoutineState*>> _byHost;  // not yet released
  size_t _released = 0;  // released, still in _states until the next sweep
  uint64_t _statesVisited = 0;
  // Set while ResumeAll walks _states by index; removal waits until it is done, or entries would
  // shift.
  bool _resuming = false;
};
