#pragma once
// The game's door to the analytics and remote-configuration SDK. Initialize registers the
// defaults and starts the start-up chain on the services' worker thread:
//   dependency check -> OnInitialized (requests a fetch) -> InitializeRemoteConfig (activates
//   what an earlier launch fetched) -> ready.
// So a value changed on the server reaches the game at the launch after the one that fetched it.
// The ready flag is the one value the chain shares with the main thread.
#include <atomic>
#include <optional>
#include <string>

#include "platform/services/DependencyStatus.h"
#include "platform/services/Task.h"
#include "services/AppConfig.h"

namespace App::Libs {

class FirebaseHelper {
 public:
  // The occasions of a full-screen ad.
  enum class AdKind { Continue = 0, Restart = 1, Clear = 2 };

  static constexpr const char* StartStage = "stage_start";
  static constexpr const char* StageFailed = "stage_game_over";
  static constexpr const char* ClearStage = "stage_clear";
  static constexpr const char* Continue = "stage_retry";
  static constexpr const char* Restart = "stage_quit";
  static constexpr const char* NextStage = "stage_next";
  static constexpr const char* ConfigStageOrder = "config_stage_order";
  static constexpr const char* ConfigAdGameOver = "config_ad_game_over";
  static constexpr const char* ConfigAdStageClear = "config_ad_stage_clear";
  // Overrides of the ads mediation's interstitial cap (Settings/ads.json); unset by default.
  static constexpr const char* ConfigAdInterstitialFromStage = "config_ad_interstitial_from_stage";
  static constexpr const char* ConfigAdInterstitialInterval = "config_ad_interstitial_interval";

  // Starting is over (not: the SDK is usable). Changes once, from false to true.
  static bool IsReady() { return _isReady.load(); }
  // Blocks the calling thread until ready or `seconds` of real time have passed; whether ready.
  static bool WaitUntilReady(float seconds);
  static void Initialize();
  static void SetDefaultConfig();
  static Services::Task<void> OnInitialized(const Services::Task<Services::Analytics::DependencyStatus>& task);
  static void InitializeRemoteConfig(const Services::Task<Services::Task<void>>& task);

  // Stage events are named "<base>_<stage number>" and dropped while not ready.
  static void LogBoot();
  static void LogStageEvent(const std::string& eventName, int param);
  static void LogStageStart(int stageNo) { LogStageEvent(StartStage, stageNo); }
  static void LogStageClear(int stageNo) { LogStageEvent(ClearStage, stageNo); }
  static void LogStageFailed(int stageNo) { LogStageEvent(StageFailed, stageNo); }
  static void LogNextStage(int stageNo) { LogStageEvent(NextStage, stageNo); }
  static void LogRetry(bool retry, int stageNo) { LogStageEvent(retry ? Continue : Restart, stageNo); }

  // The stage order "Confs/StageOrder" + the configured variant; main thread.
  static AppConfig GetConfig();
  // A whole number from 0 to `max` under `key`; none when the key is unset, or (with a logged
  // warning naming it) when its value is something else.
  static std::optional<int> GetWholeConfig(const char* key, int max);

 private:
  static std::atomic<bool> _isReady;
};

}  // namespace App::Libs
