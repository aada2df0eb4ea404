/*
 * Reads each option from the preferences store on demand and saves at once on every change. Text
 * size is the one option also pushed out, to the scale shared by all texts, so Apply() has to
 * restore it at start-up.
 */
#include "game_common/PlayerOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace App::Libs {
namespace {
bool GetBool(const char* key) { return PlayerPrefs::GetInt(key, 0) != 0; }
void SetBool(const char* key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
  PlayerPrefs::Save();
}
}  // namespace

bool PlayerOptions::HoldToToggle() { return GetBool(HoldToToggleKey); }
void PlayerOptions::SetHoldToToggle(bool on) { SetBool(HoldToToggleKey, on); }

float PlayerOptions::SteeringSensitivity() {
  const float stored = PlayerPrefs::GetFloat(SteeringSensitivityKey, 1.0f);
  // The stored number may be out of range: 3.0 reads as 2.0. NaN would pass through the clamp, so
  // anything not finite becomes 1.
  return std::isfinite(stored) ? std::clamp(stored, MinSensitivity, MaxSensitivity) : 1.0f;
}

void PlayerOptions::SetSteeringSensitivity(float sensitivity) {
  PlayerPrefs::SetFloat(SteeringSensitivityKey, std::isfinite(sensitivity) ? std::clamp(sensitivity, MinSensitivity, MaxSensitivity) : 1.0f);
  PlayerPrefs::Save();
}

bool PlayerOptions::LargerText() { return GetBool(LargerTextKey); }

void PlayerOptions::SetLargerText(bool on) {
  SetBool(LargerTextKey, on);
  // The stored flag alone changes nothing on screen; this call does.
  Text::SetSizeScale(on ? LargerTextScale : 1.0f);
}

bool PlayerOptions::ReducedMotion() { return GetBool(ReducedMotionKey); }
void PlayerOptions::SetReducedMotion(bool on) { SetBool(ReducedMotionKey, on); }

void PlayerOptions::Apply() { Text::SetSizeScale(LargerText() ? LargerTextScale : 1.0f); }

}  // namespace App::Libs
