#pragma once
// Haptic feedback: pulses are counted (tests and the debug panel read the counts), logged at
// debug level and sent to the vibration motor where there is one (HapticMotor.h).
#include <cstdint>

namespace Haptics {

void Selection();    // the lightest feedback kind
void HeavyImpact();
uint64_t SelectionCount();
uint64_t HeavyImpactCount();

}  // namespace Haptics
