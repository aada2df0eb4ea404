#include "platform/services/Haptics.h"

#include "platform/core/Debug.h"
#include "platform/input/SdlControls.h"
#include "platform/services/HapticMotor.h"

namespace Haptics {
namespace {
uint64_t g_selection = 0;
uint64_t g_heavy = 0;

std::function<void(Pulse)>& Output() {
  static std::function<void(Pulse)> output;
  return output;
}
// A tick for a selection, a knock for a heavy impact.
constexpr int kSelectionMilliseconds = 15;
constexpr int kHeavyImpactMilliseconds = 60;
}  // namespace

void Selection() {
  ++g_selection;
  Debug::LogVerbose("haptics: selection pulse");
  HapticMotor::Pulse(kSelectionMilliseconds);
  if (Output()) Output()(Pulse::Selection);
}

void HeavyImpact() {
  ++g_heavy;
  Debug::LogVerbose("haptics: heavy impact pulse");
  HapticMotor::Pulse(kHeavyImpactMilliseconds);
  if (Output()) Output()(Pulse::HeavyImpact);
}

uint64_t SelectionCount() { return g_selection; }
uint64_t HeavyImpactCount() { return g_heavy; }
void SetOutput(std::function<void(Pulse)> output) { Output() = std::move(output); }

void RumbleThrough(SdlControls* pads) {
  if (!pads) {
    SetOutput(nullptr);
    return;
  }
  SetOutput([pads](Pulse pulse) {
    if (pulse == Pulse::Selection) {
      pads->Rumble(0.25f, 40);
    } else {
      pads->Rumble(1.0f, 180);
    }
  });
}

}  // namespace Haptics
