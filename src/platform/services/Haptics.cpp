#include "platform/services/Haptics.h"

#include "platform/core/Debug.h"
#include "platform/services/HapticMotor.h"

namespace Haptics {
namespace {
uint64_t g_selection = 0;
uint64_t g_heavy = 0;
// A tick for a selection, a knock for a heavy impact.
constexpr int kSelectionMilliseconds = 15;
constexpr int kHeavyImpactMilliseconds = 60;
}  // namespace

void Selection() {
  ++g_selection;
  Debug::LogVerbose("haptics: selection pulse");
  HapticMotor::Pulse(kSelectionMilliseconds);
}

void HeavyImpact() {
  ++g_heavy;
  Debug::LogVerbose("haptics: heavy impact pulse");
  HapticMotor::Pulse(kHeavyImpactMilliseconds);
}

uint64_t SelectionCount() { return g_selection; }
uint64_t HeavyImpactCount() { return g_heavy; }

}  // namespace Haptics
