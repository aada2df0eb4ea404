#pragma once
// The game's door to the ads SDK: starts it, keeps one interstitial and one rewarded ad loaded
// (reloading after n*n seconds, n = consecutive failures capped at 6), shows the footer banner,
// and shows full-screen ads through one call each whose callback always runs exactly once: at
// once when no ad can be shown, else when the ad closes or fails to display. The mediation caps
// interstitials on its side (a capped one is not ready): before each it is told the stage being
// cleared or quit, and any cap that remote configuration sets. The component sits
// on an object of its own that lives as long as the process and runs the delayed loads.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/AdsMediation.h"
#include "services/AdUnitIds.h"

namespace App::Libs {

class MaxSdkHelper final : public Behaviour {
 public:
  using Callback = std::function<void()>;

  // Once, before the first scene; a second call while the helper lives is ignored.
  static void Initialize(const AdUnitIds& adUnitIds);
  static bool IsReady() { return _isReady; }
  static void ShowBanner(bool show);
  // True when an ad is being shown; the callback (may be empty) runs once either way.
  static bool ShowInterstitial(Callback callback);
  static void ShowRewarded(Callback callback);

  static MaxSdkHelper* Create();
  static void SetupCallbacks();
  static void LoadBanner();

  void LoadInterstitial(const std::string& adUnitId, float delay);
  void LoadRewarded(const std::string& adUnitId, float delay);
  Routine LoadInterstitialInner(std::string adUnitId, float delay);
  Routine LoadRewardedInner(std::string adUnitId, float delay);

  // SDK event handlers.
  static void OnInitialized(const Services::Ads::SdkConfiguration& configuration);
  static void OnInterstitialLoaded(const std::string& adUnitId);
  static void OnInterstitialLoadFailed(const std::string& adUnitId, int errorCode);
  static void OnDismissInterstitial(const std::string& adUnitId);
  static void OnInterstitialFailedToDisplay(const std::string& adUnitId, int errorCode);
  static void OnRewardedLoaded(const std::string& adUnitId);
  static void OnRewardedLoadFailed(const std::string& adUnitId, int errorCode);
  static void OnDismissRewarded(const std::string& adUnitId);
  static void OnRewardedFailedToDisplay(const std::string& adUnitId, int errorCode);

 private:
  using AdFormat = Services::Ads::AdFormat;

  static float RetryDelay(int& retries);
  // Runs the pending full-screen callback, emptying the slot first so that a callback which
  // shows the next ad keeps that ad's callback.
  static void CompleteCallback();
  static bool Show(AdFormat format, const std::string& adUnitId, Callback callback);
  static void UpdateInterstitialCap();
  void StartLoad(RoutineHandle& slot, Routine routine);
  Routine LoadAfter(RoutineHandle& slot, std::string adUnitId, float delay, AdFormat format);

  static AdUnitIds _ids;
  static Ref<MaxSdkHelper> _helper;
  static int _retryInterstitial;
  static int _retryRewarded;
  static bool _isReady;
  static Callback _callback;
  static std::vector<std::function<void()>> _unsubscribe;

  RoutineHandle _interstitialLoad;
  RoutineHandle _rewardedLoad;
};

}  // namespace App::Libs
