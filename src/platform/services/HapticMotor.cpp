/*
 * Implements the pulse as a no-op, so callers need no check.
 */
#include "platform/services/HapticMotor.h"

namespace HapticMotor {

void Pulse(int) {}

}  // namespace HapticMotor
