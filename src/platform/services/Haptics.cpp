/*
 * Adds one to the pulse's own counter and logs a line on each call; the counts start at zero and
 * only grow.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Debug.h"

namespace Haptics {
namespace {
uint64_t g_selection = 0;
uint64_t g_heavy = 0;
}  // namespace

void Selection() {
  ++g_selection;
  Debug::LogVerbose("haptics: selection pulse");
}

void HeavyImpact() {
  ++g_heavy;
  Debug::LogVerbose("haptics: heavy impact pulse");
}

uint64_t SelectionCount() { return g_selection; }
uint64_t HeavyImpactCount() { return g_heavy; }

}  // namespace Haptics
