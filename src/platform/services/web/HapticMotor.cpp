#include "platform/services/HapticMotor.h"

#include <emscripten/html5.h>

namespace HapticMotor {

// Without navigator.vibrate this reports "not supported", which is all a pulse can do there.
void Pulse(int milliseconds) { emscripten_vibrate(milliseconds); }

}  // namespace HapticMotor
