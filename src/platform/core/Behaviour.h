#pragma once
// A component with an enabled flag, per-frame and per-physics-step callbacks, and routines.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return _live; }

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  // Runs synchronously to its first wait; ends when this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  int ExecutionOrder() const { return _executionOrder; }
  uint64_t EnableSequence() const { return _sequence; }

 protected:
  Behaviour() = default;

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Scheduler;
  bool _enabled = true;
  bool _live = false;     // OnEnable delivered and not yet matched by OnDisable
  bool _started = false;
  uint8_t _phases = 0;    // which of FixedUpdate/Update/LateUpdate the concrete type overrides
  int _executionOrder = 0;
  uint64_t _sequence = 0; // enable order, breaks ties between equal execution orders
  std::array<int32_t, 4> _slots{-1, -1, -1, -1};
};
