#pragma once
// Haptic feedback: pulses are counted (tests and the debug panel read the counts), logged at
// debug level, sent to the vibration motor where there is one (HapticMotor.h) and handed to the
// output, if one is set (a game pad's rumble).
#include <cstdint>
#include <functional>

class SdlControls;

namespace Haptics {

enum class Pulse { Selection, HeavyImpact };

void Selection();    // the lightest feedback kind
void HeavyImpact();
uint64_t SelectionCount();
uint64_t HeavyImpactCount();
// Every later pulse also goes to `output`; an empty function: none.
void SetOutput(std::function<void(Pulse)> output);
// The output is the rumble of the pad used last: a short light shake for a selection, a long
// full one for a heavy impact. Null: no output.
void RumbleThrough(SdlControls* pads);

}  // namespace Haptics
