/*
 * Turns the current state of the ads mediation into titled lists of text lines, and holds the flag
 * that says whether the view is open. Report asks AdsMediation again on each call and caches
 * nothing, so a caller sees changes only by calling it again. The flag and the report are
 * independent: Report gives its sections even while the view is closed.
 */
#include "platform/services/MediationDebugger.h"

#include <cstdio>

#include "platform/services/AdsMediation.h"

namespace MediationDebugger {
namespace {

using namespace Services::Ads;

bool g_open = false;

// Two decimals, so 1.5 becomes "1.50". snprintf cuts a huge value to 31 characters instead of
// running past the buffer.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Takes a fraction, not a percentage: 0.25 becomes "25.00 %".
std::string Percent(float chance) { return Number(chance * 100.0f) + " %"; }

Section SdkSection() {
  Section section{"SDK", {}};
  section.lines.push_back(std::string("initialised: ") + (AdsMediation::IsInitialized() ? "yes" : "no"));
  section.lines.push_back(std::string("SDK key: ") + (AdsMediation::HasSdkKey() ? "set" : "missing (every load fails)"));
  const auto shown = AdsMediation::Shown();
  // The ad is tested before its fields are read, since there may be none on screen. A format other
  // than Interstitial is labelled rewarded.
  section.lines.push_back("on screen: " + (shown ? std::string(shown->format == AdFormat::Interstitial ? "interstitial " : "rewarded ") +
                                                       shown->adUnitId
                                                 : std::string("nothing")));
  return section;
}

Section SettingsSection() {
  const AdsSettings& settings = AdsMediation::Settings();
  Section section{"Settings", {}};
  section.lines.push_back("start-up delay: " + Number(settings.initDelaySeconds) + " s");
  section.lines.push_back("fill rate: " + Percent(settings.fillRate));
  // Units with a rate of their own are indented under the general one.
  for (const auto& [id, rate] : settings.unitFillRates) section.lines.push_back("  fill rate of " + id + ": " + Percent(rate));
  section.lines.push_back("load latency: " + Number(settings.loadLatencySeconds) + " s");
  section.lines.push_back("display failures: " + Percent(settings.displayFailureRate));
  section.lines.push_back(settings.autoClose ? "closes by itself after " + Number(settings.displaySeconds) + " s"
                                             : std::string("closed by the player"));
  // An interval of zero or less reads as "no interval"; 30 reads as "one per 30.00 s".
  section.lines.push_back("interstitials from level " + std::to_string(settings.interstitialFromLevel) + ", " +
                          (settings.interstitialIntervalSeconds > 0.0f
                               ? "one per " + Number(settings.interstitialIntervalSeconds) + " s"
                               : std::string("no interval")));
  return section;
}

// Loading is tested first, so a unit marked both loading and ready reads as "loading".
std::string LoadState(const AdUnitState& unit) {
  if (unit.loading) return "loading";
  return unit.ready ? "ready" : "empty";
}

Section UnitsSection() {
  Section section{"Ad units", {}};
  for (const AdUnitState& unit : AdsMediation::AdUnits()) {
    std::string line = std::string(unit.format == AdFormat::Interstitial ? "interstitial " : "rewarded ") + unit.adUnitId +
                       ": " + LoadState(unit) + ", " + std::to_string(unit.requests) + " requests, " +
                       std::to_string(unit.failedLoads) + " failed in a row";
    // Code 0 stands for no error and adds nothing to the line.
    if (unit.lastError != 0) line += ", last error " + ErrorName(unit.lastError);
    section.lines.push_back(line);
  }
  for (const auto& [id, banner] : AdsMediation::Banners()) {
    section.lines.push_back("banner " + id + ": " + (banner.visible ? "shown" : "hidden") + " at the " +
                            (banner.position == BannerPosition::TopCenter ? "top" : "bottom"));
  }
  // Checked after both loops, so a banner alone is enough to keep this line out.
  if (section.lines.empty()) section.lines.push_back("no ad unit asked for yet");
  return section;
}

}  // namespace

void Open() { g_open = true; }
void Close() { g_open = false; }
bool IsOpen() { return g_open; }

// The sections are built left to right, each with its own calls to AdsMediation, and keep this
// order in the result.
std::vector<Section> Report() { return {SdkSection(), SettingsSection(), UnitsSection()}; }

std::string ErrorName(int code) {
  const char* name = nullptr;
  switch (code) {
    case ErrorCode::NoFill: name = "no fill"; break;
    case ErrorCode::NotInitialized: name = "not initialised"; break;
    case ErrorCode::InvalidSdkKey: name = "invalid SDK key"; break;
    case ErrorCode::AlreadyShowing: name = "already showing"; break;
    case ErrorCode::NotReady: name = "not ready"; break;
    case ErrorCode::DisplayFailed: name = "display failed"; break;
    // Returning here keeps a null name from reaching the std::string below, so a new case must set
    // name or return as well.
    default: return std::to_string(code);
  }
  return std::string(name) + " (" + std::to_string(code) + ")";
}

}  // namespace MediationDebugger
