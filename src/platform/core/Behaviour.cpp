/*
 * Passes enable changes and routine control on to the current Runtime.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored before the call, so that Runtime reads the new value.
  _enabled = enabled;
  Runtime::Current().RefreshBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Only the object's activity counts: a disabled behaviour on an active object can still start
  // routines.
  if (!gameObject().activeInHierarchy() || IsDestroyed()) {
    Debug::LogError("Routine not started: '" + name() + "' is inactive");
    return {};
  }
  return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Behaviour::StopAllRoutines() { Runtime::Current().routines().StopAll(*this); }
