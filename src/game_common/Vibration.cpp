/*
 * Keeps the vibration switch in memory and checks it before each pulse.
 */
#include "game_common/Vibration.h"

#include "game_common/GameData.h"
#include "platform/services/Haptics.h"

namespace App::Libs {

bool& Vibration::Enabled() {
  static bool enabled = GameData::IsVibrationOn();  // read once, on first use
  return enabled;
}

bool Vibration::IsEnabled() { return Enabled(); }

void Vibration::Enable(bool enable) {
  Enabled() = enable;
  // Written but not saved here; it becomes durable at GameData::Save().
  GameData::SetIsVibrationOn(enable);
}

void Vibration::Vibrate(Kind kind) {
  if (!Enabled()) return;
  // Every kind other than Vacuum gets the heavy pulse.
  if (kind == Kind::Vacuum) {
    Haptics::Selection();
  } else {
    Haptics::HeavyImpact();
  }
}

}  // namespace App::Libs
