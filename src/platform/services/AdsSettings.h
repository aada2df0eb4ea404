#pragma once
// Tunables of the local ads mediation stand-in, read from Settings/ads.json:
//   { "initDelaySeconds": 0.5, "fillRate": 0.9, "unitFillRates": { "<ad unit id>": 0.0 },
//     "loadLatencySeconds": 1.0, "displaySeconds": 3.0, "displayFailureRate": 0.0, "autoClose": true,
//     "interstitialFromLevel": 0, "interstitialIntervalSeconds": 0 }
// A missing key keeps its default; a wrong value is logged, naming the key, and keeps its default.
// --check-assets runs the same reader (RegisterCheck).
#include <filesystem>
#include <map>
#include <string>

#include "platform/assets/LoadErrors.h"

namespace Services::Ads {

struct AdsSettings {
  float initDelaySeconds = 0.5f;       // from InitializeSdk to the initialised event
  float fillRate = 0.9f;               // chance in 0..1 that a load gets an ad
  std::map<std::string, float> unitFillRates;  // per ad unit, over fillRate
  float loadLatencySeconds = 1.0f;     // from a load request to its loaded or failed event
  float displaySeconds = 3.0f;         // until a shown ad can be closed (or closes, with autoClose)
  float displayFailureRate = 0.0f;     // chance in 0..1 that a ready ad fails to display
  bool autoClose = true;               // off when a player is there to tap the card's close button
  // Frequency cap of interstitials, as a real mediation applies on its side; 0 turns each rule
  // off. A capped interstitial is reported as not ready. Rewarded ads are never capped.
  int interstitialFromLevel = 0;          // none while the game's level (SetLevel) is below this
  float interstitialIntervalSeconds = 0.0f;  // at most one per this many seconds since the last shown

  float FillRateOf(const std::string& adUnitId) const;

  static constexpr const char* kFile = "Settings/ads.json";

  // The settings in `file`, every problem added to `problems` under `name`.
  static AdsSettings Read(const std::filesystem::path& file, const std::string& name, LoadErrors& problems);
  // Read, logging the problems.
  static AdsSettings Load(const std::filesystem::path& file);
  // Lets the asset check run Read on Settings/ads.json.
  static void RegisterCheck();
};

}  // namespace Services::Ads
