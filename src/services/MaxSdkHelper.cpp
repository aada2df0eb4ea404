/*
 * Connects the ads SDK's events to one static set of state: the unit ids, a retry counter per kind
 * and a single pending callback. Initialize has to run first; the SDK's own initialized event then
 * starts the first loads. From there each kind goes round in a loop: a failed load is retried
 * after a growing delay, and a closed or undisplayable ad runs the caller's callback and asks for
 * the next one. Both kinds go through Show and share its callback slot.
 */
#include "services/MaxSdkHelper.h"

#include <algorithm>

#include "game_common/GlobalVar.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "services/BuildSettings.h"
#include "services/FirebaseHelper.h"

namespace App::Libs {

using Services::Ads::AdsMediation;
using Services::Ads::BannerPosition;

AdUnitIds MaxSdkHelper::_ids;
// The handlers are static and may be called when no helper exists, so they test this before
// starting a load.
Ref<MaxSdkHelper> MaxSdkHelper::_helper;
int MaxSdkHelper::_retryInterstitial = 0;
int MaxSdkHelper::_retryRewarded = 0;
bool MaxSdkHelper::_isReady = false;
// Doubles as the mark that an ad is up: while it is set, Show refuses another ad of either kind.
MaxSdkHelper::Callback MaxSdkHelper::_callback;
std::vector<std::function<void()>> MaxSdkHelper::_unsubscribe;

namespace {
// The longest wait between retries is therefore 6 * 6 = 36 seconds.
constexpr int kMaxBackOffStep = 6;
constexpr int kHighestStage = 1000;         // stage numbers wrap after 1000
constexpr int kLongestInterval = 3600;      // seconds
constexpr glm::vec4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Returns the action that undoes the subscription. It holds the event by reference, so the event
// must outlive it.
template <class... Args>
std::function<void()> Subscribe(Event<Args...>& event, void (*handler)(Args...)) {
  const auto handle = event.Add(handler);
  return [&event, handle] { event.Remove(handle); };
}
}  // namespace

void MaxSdkHelper::Initialize(const AdUnitIds& adUnitIds) {
  if (_helper) {
    // A second helper would run every load twice and answer every SDK event twice.
    Debug::LogWarning("MaxSdkHelper.Initialize was called again; the running helper is kept");
    return;
  }
  // Stored before the SDK starts, because OnInitialized reads the ids for the first loads.
  _ids = adUnitIds;
  _helper = Create();
  // Statics keep their values when a helper goes away, so a new one starts from a clean count.
  _retryInterstitial = 0;
  _retryRewarded = 0;
  _isReady = false;
  _callback = nullptr;
  // Subscribing comes before InitializeSdk; otherwise an initialized event raised early would be
  // missed and nothing would load. The key, too, has to be in place by then.
  SetupCallbacks();
  AdsMediation::SetSdkKey(BuildSettings::Instance().AdsSdkKey);
  AdsMediation::InitializeSdk();
}

MaxSdkHelper* MaxSdkHelper::Create() {
  GameObject* object = GameObject::Create("MaxSdkHelper");
  MaxSdkHelper* helper = object->AddComponent<MaxSdkHelper>();
  DontDestroyOnLoad(object);
  return helper;
}

void MaxSdkHelper::SetupCallbacks() {
  // The SDK's event lists outlive a helper; drop what an earlier one subscribed.
  for (const auto& unsubscribe : _unsubscribe) unsubscribe();
  _unsubscribe.clear();
  auto& interstitial = AdsMediation::Events(AdFormat::Interstitial);
  auto& rewarded = AdsMediation::Events(AdFormat::Rewarded);
  _unsubscribe = {
      Subscribe(AdsMediation::OnSdkInitialized(), &OnInitialized),
      Subscribe(interstitial.OnLoaded(), &OnInterstitialLoaded),
      Subscribe(interstitial.OnLoadFailed(), &OnInterstitialLoadFailed),
      Subscribe(interstitial.OnHidden(), &OnDismissInterstitial),
      Subscribe(interstitial.OnFailedToDisplay(), &OnInterstitialFailedToDisplay),
      Subscribe(rewarded.OnLoaded(), &OnRewardedLoaded),
      Subscribe(rewarded.OnLoadFailed(), &OnRewardedLoadFailed),
      Subscribe(rewarded.OnHidden(), &OnDismissRewarded),
      Subscribe(rewarded.OnFailedToDisplay(), &OnRewardedFailedToDisplay),
  };
}

// An empty id means the banner is switched off; ShowBanner makes the same test, so both then do
// nothing.
void MaxSdkHelper::LoadBanner() {
  if (_ids.FooterBanner.empty()) return;
  AdsMediation::CreateBanner(_ids.FooterBanner, BannerPosition::BottomCenter);
  AdsMediation::SetBannerBackgroundColor(_ids.FooterBanner, kOpaqueBlack);
}

void MaxSdkHelper::ShowBanner(bool show) {
  if (_ids.FooterBanner.empty()) return;
  if (show) {
    AdsMediation::ShowBanner(_ids.FooterBanner);
  } else {
    AdsMediation::HideBanner(_ids.FooterBanner);
  }
}

bool MaxSdkHelper::ShowInterstitial(Callback callback) {
  // Must precede Show, which asks the mediation whether an ad is ready; the answer depends on the
  // stage and cap set here.
  UpdateInterstitialCap();
  return Show(AdFormat::Interstitial, _ids.Interstitial, std::move(callback));
}

void MaxSdkHelper::UpdateInterstitialCap() {
  AdsMediation::SetLevel(GameScene::Libs::GlobalVar::StageNo);
  const std::optional<int> fromStage = FirebaseHelper::GetWholeConfig(FirebaseHelper::ConfigAdInterstitialFromStage, kHighestStage);
  const std::optional<int> interval = FirebaseHelper::GetWholeConfig(FirebaseHelper::ConfigAdInterstitialInterval, kLongestInterval);
  // With neither override set, the mediation's settings are left untouched.
  if (!fromStage && !interval) return;
  // Works on a copy so that fields without an override keep their values. The tests below ask
  // whether a value is present, not whether it is nonzero, so a configured 0 is applied.
  Services::Ads::AdsSettings settings = AdsMediation::Settings();
  if (fromStage) settings.interstitialFromLevel = *fromStage;
  if (interval) settings.interstitialIntervalSeconds = static_cast<float>(*interval);
  AdsMediation::SetSettings(std::move(settings));
}

// Show's result is dropped: the callback tells the caller to go on, not whether an ad ran.
void MaxSdkHelper::ShowRewarded(Callback callback) { Show(AdFormat::Rewarded, _ids.RewardedAd, std::move(callback)); }

bool MaxSdkHelper::Show(AdFormat format, const std::string& adUnitId, Callback callback) {
  // A pending callback means a full-screen ad is still up; taking its slot would lose it.
  const bool canShow = !adUnitId.empty() && _helper && !_callback && AdsMediation::IsReady(format, adUnitId);
  if (!canShow) {
    // Runs before this call returns, so callers must have their own state in order before asking
    // for an ad.
    if (callback) callback();
    return false;
  }
  // Stored before the ad is shown, so that a close or display failure reported during the call
  // already finds it.
  _callback = std::move(callback);
  AdsMediation::Show(format, adUnitId);
  return true;
}

void MaxSdkHelper::LoadInterstitial(const std::string& adUnitId, float delay) {
  if (adUnitId.empty()) return;
  StartLoad(_interstitialLoad, LoadInterstitialInner(adUnitId, delay));
}

void MaxSdkHelper::LoadRewarded(const std::string& adUnitId, float delay) {
  if (adUnitId.empty()) return;
  StartLoad(_rewardedLoad, LoadRewardedInner(adUnitId, delay));
}

Routine MaxSdkHelper::LoadInterstitialInner(std::string adUnitId, float delay) {
  return LoadAfter(_interstitialLoad, std::move(adUnitId), delay, AdFormat::Interstitial);
}

Routine MaxSdkHelper::LoadRewardedInner(std::string adUnitId, float delay) {
  return LoadAfter(_rewardedLoad, std::move(adUnitId), delay, AdFormat::Rewarded);
}

// Each kind has its own slot, so a new interstitial load does not cancel a waiting rewarded one.
void MaxSdkHelper::StartLoad(RoutineHandle& slot, Routine routine) {
  // At most one load of a kind waits; the newest request wins.
  StopRoutine(slot);
  slot = {};
  slot = StartRoutine(std::move(routine));
}

// The id is taken by value because the routine may wait long after the SDK event that supplied the
// reference has ended. The slot is a member of the helper and is held by reference.
Routine MaxSdkHelper::LoadAfter(RoutineHandle& slot, std::string adUnitId, float delay, AdFormat format) {
  // A zero delay skips the wait altogether.
  if (delay > 0.0f) co_await Seconds{delay};
  AdsMediation::Load(format, adUnitId);
  // The request is out, so there is no waiting load left for StartLoad to stop.
  slot = {};
}

// Advances the caller's counter, then squares it: failures 1, 2 and 3 wait 1, 4 and 9 seconds, and
// from the sixth on the wait stays at 36. The counter itself is not capped, only the value
// squared.
float MaxSdkHelper::RetryDelay(int& retries) {
  ++retries;
  const int n = std::min(kMaxBackOffStep, retries);
  return static_cast<float>(n * n);
}

void MaxSdkHelper::CompleteCallback() {
  Callback callback = std::move(_callback);
  // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly; Show
  // relies on that to accept the next ad.
  _callback = nullptr;
  if (callback) callback();
}

void MaxSdkHelper::OnInitialized(const Services::Ads::SdkConfiguration& /*configuration*/) {
  if (_helper) {
    _helper->LoadInterstitial(_ids.Interstitial, 0.0f);
    _helper->LoadRewarded(_ids.RewardedAd, 0.0f);
  }
  LoadBanner();
  // Ready means that the SDK has started and loads were requested, not that an ad is available.
  _isReady = true;
}

// A success ends the run of failures, so the next one waits 1 second again.
void MaxSdkHelper::OnInterstitialLoaded(const std::string& /*adUnitId*/) { _retryInterstitial = 0; }

// Each kind counts its own failures, so trouble with one does not lengthen the other's wait.
void MaxSdkHelper::OnInterstitialLoadFailed(const std::string& adUnitId, int /*errorCode*/) {
  const float delay = RetryDelay(_retryInterstitial);
  if (_helper) _helper->LoadInterstitial(adUnitId, delay);
}

void MaxSdkHelper::OnDismissInterstitial(const std::string& adUnitId) {
  // The caller goes on first; the replacement ad is requested after its callback returns.
  CompleteCallback();
  if (_helper) _helper->LoadInterstitial(adUnitId, 0.0f);
}

// As if closed: the caller goes on without the ad, and the retry counter is not touched.
void MaxSdkHelper::OnInterstitialFailedToDisplay(const std::string& adUnitId, int /*errorCode*/) {
  OnDismissInterstitial(adUnitId);
}

void MaxSdkHelper::OnRewardedLoaded(const std::string& /*adUnitId*/) { _retryRewarded = 0; }

void MaxSdkHelper::OnRewardedLoadFailed(const std::string& adUnitId, int /*errorCode*/) {
  const float delay = RetryDelay(_retryRewarded);
  if (_helper) _helper->LoadRewarded(adUnitId, delay);
}

void MaxSdkHelper::OnDismissRewarded(const std::string& adUnitId) {
  CompleteCallback();
  if (_helper) _helper->LoadRewarded(adUnitId, 0.0f);
}

// Treated as a close, which also frees the shared slot; a callback left there would make Show
// refuse every later ad.
void MaxSdkHelper::OnRewardedFailedToDisplay(const std::string& adUnitId, int /*errorCode*/) {
  OnDismissRewarded(adUnitId);
}

}  // namespace App::Libs
