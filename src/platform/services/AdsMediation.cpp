/*
 * Simulates the ad life cycle on one SdkHost object, which holds the settings, the ad units, the
 * ad on screen and the banners. Static calls change that state and start routines on the host,
 * which wait, update the state and then raise events. A full-screen ad goes from Load through
 * FinishLoad to ready, is used up by Show, and ends in Close. Calls that change state create the
 * host on demand, while most plain queries only look at an existing one and report nothing when
 * there is none.
 */
#include "platform/services/AdsMediation.h"

#include <array>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/AdCard.h"
#include "platform/services/BannerStrip.h"

namespace Services::Ads {
namespace {

// Certain outcomes return before drawing, so a rate of 0 or 1 leaves the sequence of the shared
// Random untouched.
bool Chance(float probability) {
  if (probability >= 1.0f) return true;
  if (probability <= 0.0f) return false;
  return Random::Value() < probability;
}

const char* NameOf(AdFormat format) { return format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

Event<const SdkConfiguration&>& InitializedEvent() {
  static Event<const SdkConfiguration&> event;
  return event;
}

// The enum value is the index here and in SdkHost::units, so a third format would need both arrays
// enlarged. Being a function static, the lists outlast the host and listeners may subscribe before
// it exists.
FullscreenAdEvents& EventsOf(AdFormat format) {
  static std::array<FullscreenAdEvents, 2> events;
  return events[static_cast<size_t>(format)];
}

// The SDK's state for one runtime, on an object of its own that survives scene loads; its
// routines deliver the events on the main loop.
class SdkHost final : public Behaviour {
 public:
  // The record of one ad unit. At rest both flags are false; Load sets loading, and FinishLoad
  // clears it and decides ready, so the two aren't true together.
  struct Unit {
    bool loading = false;
    bool ready = false;
    int requests = 0;
    int failedLoads = 0;
    int lastError = 0;
  };

  AdsSettings settings;
  std::string sdkKey;
  bool initStarted = false;
  bool initialized = false;
  std::array<std::map<std::string, Unit>, 2> units;
  std::optional<ShownAd> shown;
  Ref<AdCard> card;
  RoutineHandle autoClose;
  std::map<std::string, Banner> banners;
  std::map<std::string, Ref<BannerStrip>> strips;  // the shown banners, drawn
  int level = 0;
  std::optional<float> lastInterstitialAt;  // unscaled time of the last interstitial shown

  // Tells whether the frequency cap holds a format back. With an interval of 30 and the last
  // interstitial shown at 100, it is capped at 120 (20 seconds passed) and free at 130. Before the
  // first one is shown there is no time to compare, so only the level rule counts.
  bool Capped(AdFormat format) const {
    if (format != AdFormat::Interstitial) return false;
    if (level < settings.interstitialFromLevel) return true;
    return lastInterstitialAt && settings.interstitialIntervalSeconds > 0.0f &&
           Time::unscaledTime() - *lastInterstitialAt < settings.interstitialIntervalSeconds;
  }

  // Adds a blank unit when the id is new, which makes it appear in AdUnits. Map entries don't move
  // on insertion, so the reference stays good while other units are added.
  Unit& UnitOf(AdFormat format, const std::string& adUnitId) {
    return units[static_cast<size_t>(format)][adUnitId];
  }

  // Returns 0 for a fill. The setup errors come first, so no random draw is spent on a load that
  // can't succeed.
  int LoadError(const std::string& adUnitId) const {
    if (!initialized) return ErrorCode::NotInitialized;
    if (sdkKey.empty()) return ErrorCode::InvalidSdkKey;
    return Chance(settings.FillRateOf(adUnitId)) ? 0 : ErrorCode::NoFill;
  }

  Routine Initialise() {
    co_await SecondsRealtime{settings.initDelaySeconds};
    initialized = true;
    // The key is looked at after the wait, so one set in the meantime still counts.
    InitializedEvent().Invoke(SdkConfiguration{!sdkKey.empty()});
  }

  // The id is taken by value because the routine outlives the call that started it, and a
  // reference to the caller's string could dangle after the wait.
  Routine FinishLoad(AdFormat format, std::string adUnitId) {
    co_await SecondsRealtime{settings.loadLatencySeconds};
    Unit& unit = UnitOf(format, adUnitId);
    unit.loading = false;
    // Judged at the end of the latency, not at the request: with the default 0.5 second start-up
    // and 1 second latency, a Load made right after InitializeSdk finds the SDK initialised.
    const int error = LoadError(adUnitId);
    unit.ready = error == 0;
    // Two failures followed by a fill count 1, 2, 0, while lastError keeps the code of the second
    // failure.
    unit.failedLoads = unit.ready ? 0 : unit.failedLoads + 1;
    if (!unit.ready) unit.lastError = error;
    // The unit is fully updated before its event goes out, so a listener can call Show, or Load
    // again after a failure, from inside the handler.
    if (unit.ready) {
      EventsOf(format).OnLoaded().Invoke(adUnitId);
    } else {
      EventsOf(format).OnLoadFailed().Invoke(adUnitId, error);
    }
  }

  Routine ReportDisplayFailure(AdFormat format, std::string adUnitId, int error) {
    // Puts the event on a later frame, so Show has returned before its caller hears of the
    // failure.
    co_await NextFrame();
    EventsOf(format).OnFailedToDisplay().Invoke(adUnitId, error);
  }

  Routine CloseAfter(float seconds) {
    co_await SecondsRealtime{seconds};
    AdsMediation::Close();
  }
};

Ref<SdkHost> g_host;

// The current runtime's SDK state, made on first use; null when no runtime exists.
SdkHost* Host() {
  // Assigned only after the settings are loaded, so a later call finds a complete host and returns
  // here.
  if (g_host) return g_host.get();
  if (!Runtime::Exists()) {
    Debug::LogError("ads: the SDK was used without a runtime");
    return nullptr;
  }
  GameObject* object = GameObject::Create("AdsMediation");
  DontDestroyOnLoad(object);
  SdkHost* host = object->AddComponent<SdkHost>();
  host->settings = AdsSettings::Load(Resources::root() + "/Settings/ads.json");
  g_host = host;
  return host;
}

// Looks only at an existing host. A non-null result therefore also proves that g_host is set,
// which the banner methods rely on when they use it unchecked.
Banner* FindBannerOf(const std::string& adUnitId) {
  if (SdkHost* host = g_host.get()) {
    if (const auto it = host->banners.find(adUnitId); it != host->banners.end()) return &it->second;
  }
  Debug::LogWarning("ads: there is no banner for the ad unit '" + adUnitId + "'");
  return nullptr;
}

}  // namespace

void AdsMediation::SetSdkKey(std::string sdkKey) {
  if (SdkHost* host = Host()) host->sdkKey = std::move(sdkKey);
}

bool AdsMediation::HasSdkKey() { return g_host && !g_host->sdkKey.empty(); }

void AdsMediation::InitializeSdk() {
  SdkHost* host = Host();
  if (!host || host->initStarted) return;
  // Set before the routine runs, since initialized stays false during the delay and couldn't stop
  // a second call from starting another routine.
  host->initStarted = true;
  if (host->sdkKey.empty()) Debug::LogError("ads: no SDK key was set; every ad load will fail");
  host->StartRoutine(host->Initialise());
}

bool AdsMediation::IsInitialized() { return g_host && g_host->initialized; }
Event<const SdkConfiguration&>& AdsMediation::OnSdkInitialized() { return InitializedEvent(); }
FullscreenAdEvents& AdsMediation::Events(AdFormat format) { return EventsOf(format); }

void AdsMediation::Load(AdFormat format, const std::string& adUnitId) {
  SdkHost* host = Host();
  if (!host) return;
  SdkHost::Unit& unit = host->UnitOf(format, adUnitId);
  // Counted before the early return: three calls in a row make 3 requests but start one routine.
  ++unit.requests;
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  host->StartRoutine(host->FinishLoad(format, adUnitId));
}

bool AdsMediation::IsReady(AdFormat format, const std::string& adUnitId) {
  SdkHost* host = g_host.get();
  if (!host) return false;
  const auto& units = host->units[static_cast<size_t>(format)];
  // Uses find rather than UnitOf, so that asking about an unknown id doesn't register it as a
  // unit.
  const auto it = units.find(adUnitId);
  return it != units.end() && it->second.ready && !host->Capped(format);
}

void AdsMediation::SetLevel(int level) {
  if (SdkHost* host = Host()) host->level = level;
}

void AdsMediation::Show(AdFormat format, const std::string& adUnitId) {
  SdkHost* host = Host();
  if (!host) return;
  SdkHost::Unit& unit = host->UnitOf(format, adUnitId);
  // An ad already on screen outranks the other reasons. Neither of these two refusals touches the
  // unit, so a capped interstitial keeps its loaded ad for later.
  int error = host->shown                           ? ErrorCode::AlreadyShowing
              : !unit.ready || host->Capped(format) ? ErrorCode::NotReady
                                                    : 0;
  if (error == 0) {
    // Spent before the display draw, so an ad that fails to display has to be loaded again.
    unit.ready = false;
    if (Chance(host->settings.displayFailureRate)) error = ErrorCode::DisplayFailed;
  }
  if (error != 0) {
    Debug::LogVerbose(std::string("ads: the ") + NameOf(format) + " ad of " + adUnitId + " failed to display");
    host->StartRoutine(host->ReportDisplayFailure(format, adUnitId, error));
    return;
  }
  host->shown = ShownAd{format, adUnitId};
  // Reached only by ads that do display, so refused or failed attempts don't restart the interval.
  if (format == AdFormat::Interstitial) host->lastInterstitialAt = Time::unscaledTime();
  host->card = AdCard::Show(NameOf(format), host->settings.displaySeconds);
  if (host->settings.autoClose) host->autoClose = host->StartRoutine(host->CloseAfter(host->settings.displaySeconds));
}

void AdsMediation::Close() {
  SdkHost* host = g_host.get();
  if (!host || !host->shown) return;
  const ShownAd closed = *host->shown;
  // The state is cleared before the hidden event is raised, so a listener may show the next ad at
  // once without getting AlreadyShowing. The copy above keeps the format and id for that event.
  host->shown.reset();
  // After a tap on the close button the timer would otherwise still run and could close an ad
  // shown later.
  host->autoClose.Stop();
  if (AdCard* card = host->card.get()) Destroy(&card->gameObject());
  EventsOf(closed.format).OnHidden().Invoke(closed.adUnitId);
}

std::optional<ShownAd> AdsMediation::Shown() { return g_host ? g_host->shown : std::nullopt; }

int AdsMediation::LoadRequestCount(AdFormat format, const std::string& adUnitId) {
  if (!g_host) return 0;
  const auto& units = g_host->units[static_cast<size_t>(format)];
  const auto it = units.find(adUnitId);
  return it == units.end() ? 0 : it->second.requests;
}

std::vector<AdUnitState> AdsMediation::AdUnits() {
  std::vector<AdUnitState> states;
  if (!g_host) return states;
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    for (const auto& [id, unit] : g_host->units[static_cast<size_t>(format)]) {
      states.push_back({format, id, unit.loading, unit.ready, unit.requests, unit.failedLoads, unit.lastError});
    }
  }
  return states;
}

void AdsMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Assignment replaces an existing record, so the colour and visibility go back to their
  // defaults.
  if (SdkHost* host = Host()) host->banners[adUnitId] = Banner{position};
}

void AdsMediation::SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color) {
  Banner* banner = FindBannerOf(adUnitId);
  if (!banner) return;
  banner->backgroundColor = color;
  if (const auto it = g_host->strips.find(adUnitId); it != g_host->strips.end() && it->second) it->second->SetBackground(color);
}

void AdsMediation::ShowBanner(const std::string& adUnitId) {
  Banner* banner = FindBannerOf(adUnitId);
  if (!banner) return;
  banner->visible = true;
  Ref<BannerStrip>& strip = g_host->strips[adUnitId];
  // Repeated calls keep the strip already drawn instead of stacking a second one over it.
  if (!strip) strip = BannerStrip::Show(banner->position, banner->backgroundColor);
}

void AdsMediation::HideBanner(const std::string& adUnitId) {
  Banner* banner = FindBannerOf(adUnitId);
  if (!banner) return;
  banner->visible = false;
  const auto it = g_host->strips.find(adUnitId);
  if (it == g_host->strips.end()) return;
  if (BannerStrip* strip = it->second.get()) Destroy(&strip->gameObject());
  g_host->strips.erase(it);
}

std::optional<Banner> AdsMediation::FindBanner(const std::string& adUnitId) {
  if (!g_host) return std::nullopt;
  const auto it = g_host->banners.find(adUnitId);
  return it == g_host->banners.end() ? std::nullopt : std::optional<Banner>(it->second);
}

std::vector<std::pair<std::string, Banner>> AdsMediation::Banners() {
  if (!g_host) return {};
  return {g_host->banners.begin(), g_host->banners.end()};
}

const AdsSettings& AdsMediation::Settings() {
  // Gives the returned reference something lasting to point to when there is no runtime.
  static const AdsSettings builtIn;
  const SdkHost* host = Host();
  return host ? host->settings : builtIn;
}

void AdsMediation::SetSettings(AdsSettings settings) {
  if (SdkHost* host = Host()) host->settings = std::move(settings);
}

}  // namespace Services::Ads
