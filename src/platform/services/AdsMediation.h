#pragma once
// Local stand-in for an ads mediation SDK. It initialises after a short delay, loads full-screen
// ads with a fill rate and a latency (draws come from the game-wide Random), shows a shown ad as
// a full-screen card (AdCard) until Close() (the card's close button, which appears after
// displaySeconds, or on its own then when autoClose is on), and keeps banners as queryable
// state. Like a real mediation it caps interstitials on its side, by the game's level and by
// the time since the last one shown; a capped interstitial is not ready. Tunables:
// Settings/ads.json (AdsSettings).
//
// Every event is raised on the main loop, on a later frame than the call that caused it, except
// the hidden event, which Close() raises before it returns. The SDK state lives with the runtime
// (a hidden object kept across scene loads); the event lists live for the process.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Event.h"
#include "platform/services/AdsSettings.h"

namespace Services::Ads {

enum class AdFormat { Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter };

// Error codes carried by the failure events.
namespace ErrorCode {
constexpr int NoFill = 204;
constexpr int NotInitialized = -5;
constexpr int InvalidSdkKey = -4;
constexpr int AlreadyShowing = -23;
constexpr int NotReady = -24;
constexpr int DisplayFailed = -4205;
}  // namespace ErrorCode

struct SdkConfiguration {
  bool hasSdkKey = false;  // without one every load fails with InvalidSdkKey
};

struct Banner {
  BannerPosition position = BannerPosition::BottomCenter;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool visible = false;
};

// What the SDK knows of one full-screen ad unit, for its debugger.
struct AdUnitState {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  bool loading = false;
  bool ready = false;
  int requests = 0;       // load requests, counting ignored ones
  int failedLoads = 0;    // loads that failed since the last one that filled
  int lastError = 0;      // error code of the last failed load; 0 when none failed yet
};

struct ShownAd {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
};

// The events of one full-screen format; each names the ad unit.
class FullscreenAdEvents {
 public:
  Event<const std::string&>& OnLoaded() { return _loaded; }
  Event<const std::string&, int>& OnLoadFailed() { return _loadFailed; }
  Event<const std::string&>& OnHidden() { return _hidden; }
  Event<const std::string&, int>& OnFailedToDisplay() { return _failedToDisplay; }

 private:
  Event<const std::string&> _loaded;
  Event<const std::string&, int> _loadFailed;
  Event<const std::string&> _hidden;
  Event<const std::string&, int> _failedToDisplay;
};

class AdsMediation {
 public:
  static void SetSdkKey(std::string sdkKey);
  static bool HasSdkKey();
  // Raises OnSdkInitialized after initDelaySeconds; later calls do nothing.
  static void InitializeSdk();
  static bool IsInitialized();
  static Event<const SdkConfiguration&>& OnSdkInitialized();
  static FullscreenAdEvents& Events(AdFormat format);

  // A unit already loading or holding a ready ad ignores further loads.
  static void Load(AdFormat format, const std::string& adUnitId);
  // Whether the unit holds an ad that may be shown now: an interstitial held back by the
  // frequency cap is not ready.
  static bool IsReady(AdFormat format, const std::string& adUnitId);
  // The player's progress as the game counts it (its stage number), which the cap reads; 0 until set.
  static void SetLevel(int level);
  // Shows the unit's ready ad; it is used up whether it then displays or fails to.
  static void Show(AdFormat format, const std::string& adUnitId);
  // Closes the ad on screen, if any, and raises its hidden event.
  static void Close();
  static std::optional<ShownAd> Shown();
  // Load requests made for a unit since the SDK state was made, counting ignored ones.
  static int LoadRequestCount(AdFormat format, const std::string& adUnitId);
  // Every unit asked for since the SDK state was made, interstitials first, each kind by id.
  static std::vector<AdUnitState> AdUnits();

  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static std::optional<Banner> FindBanner(const std::string& adUnitId);
  static std::vector<std::pair<std::string, Banner>> Banners();

  // Read from Settings/ads.json when the SDK state is made; replaced wholesale by tests and tools.
  static const AdsSettings& Settings();
  static void SetSettings(AdsSettings settings);
};

}  // namespace Services::Ads
