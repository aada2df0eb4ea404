#pragma once
// The game's keys in the preferences store, with typed accessors. Booleans are stored as 0 and 1;
// any non-zero value reads as true. Writes become durable at Save().
#include <string>

namespace App::Libs {

class GameData {
 public:
  static constexpr const char* TermsOfServiceConfirmation = "Confirmation.TermsOfService";
  static constexpr const char* PrivacyPolicyConfirmation = "Confirmation.PrivacyPolicy";
  static constexpr const char* SoundSetting = "Settings.Sound";
  static constexpr const char* VibrationSetting = "Settings.Vibration";
  static constexpr const char* TutorialClear = "GameData.TutorialClear";
  static constexpr const char* StageNumber = "GameData.StageNo";
  static constexpr const char* CoinNumber = "GameData.NumCoins";

  static bool IsConfirmedTermsOfService();
  static void SetIsConfirmedTermsOfService(bool value);
  static bool IsConfirmedPrivacyPolicy();
  static void SetIsConfirmedPrivacyPolicy(bool value);
  static bool IsSoundOn();
  static void SetIsSoundOn(bool value);
  static bool IsVibrationOn();
  static void SetIsVibrationOn(bool value);
  static int StageNo();
  static void SetStageNo(int value);
  static int NumCoins();
  static void SetNumCoins(int value);

  static void Save();
  // Stage 1 and no coins, saved; consents and settings stay.
  static void Clear();
};

}  // namespace App::Libs
