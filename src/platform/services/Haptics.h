#pragma once
// Haptic feedback. Desktops have no haptics: pulses are counted (tests and the debug panel read
// the counts) and logged at debug level.
#include <cstdint>

namespace Haptics {

void Selection();    // the lightest feedback kind
void HeavyImpact();
uint64_t SelectionCount();
uint64_t HeavyImpactCount();

}  // namespace Haptics
