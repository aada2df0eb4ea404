/*
 * Maps each setting and progress number to an integer in the preferences store, with the default
 * supplied at read time. Nothing is cached here, and the setters only write, so a caller makes
 * several changes and then calls Save() once.
 */
#include "game_common/GameData.h"

#include "platform/prefs/PlayerPrefs.h"

namespace App::Libs {
namespace {
bool GetBool(const char* key, bool defaultValue) { return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0; }
void SetBool(const char* key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
}  // namespace

bool GameData::IsConfirmedTermsOfService() { return GetBool(TermsOfServiceConfirmation, false); }
void GameData::SetIsConfirmedTermsOfService(bool value) { SetBool(TermsOfServiceConfirmation, value); }
bool GameData::IsConfirmedPrivacyPolicy() { return GetBool(PrivacyPolicyConfirmation, false); }
void GameData::SetIsConfirmedPrivacyPolicy(bool value) { SetBool(PrivacyPolicyConfirmation, value); }
// Sound reads as off until a value is stored, whereas vibration reads as on.
bool GameData::IsSoundOn() { return GetBool(SoundSetting, false); }
void GameData::SetIsSoundOn(bool value) { SetBool(SoundSetting, value); }
bool GameData::IsVibrationOn() { return GetBool(VibrationSetting, true); }
void GameData::SetIsVibrationOn(bool value) { SetBool(VibrationSetting, value); }
// Returned as stored, with no range check; GlobalVar::InitializeForNewGame brings it and the coin
// count into range.
int GameData::StageNo() { return PlayerPrefs::GetInt(StageNumber, 1); }
void GameData::SetStageNo(int value) { PlayerPrefs::SetInt(StageNumber, value); }
int GameData::NumCoins() { return PlayerPrefs::GetInt(CoinNumber, 0); }
void GameData::SetNumCoins(int value) { PlayerPrefs::SetInt(CoinNumber, value); }

void GameData::Save() { PlayerPrefs::Save(); }

void GameData::Clear() {
  SetStageNo(1);
  SetNumCoins(0);
  Save();
}

}  // namespace App::Libs
