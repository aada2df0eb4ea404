#include "platform/services/HapticMotor.h"

#include <emscripten.h>

namespace HapticMotor {
namespace {

// Browsers without navigator.vibrate have no motor to drive; before the player's first touch
// they refuse it (and say so in the console), so it is not asked.
EM_JS(void, Vibrate, (int milliseconds), {
  const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
  if (navigator.vibrate && touched) navigator.vibrate(milliseconds);
});

}  // namespace

void Pulse(int milliseconds) { Vibrate(milliseconds); }

}  // namespace HapticMotor
