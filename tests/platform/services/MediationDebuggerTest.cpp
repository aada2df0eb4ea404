#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/MediationDebugger.h"
#include "platform/testing/TestRuntime.h"

namespace {

using namespace Services::Ads;

// Asks for a new report at each call, so two calls around a load show different states. An unknown
// title fails the test but does not stop it, and returns no lines.
std::vector<std::string> LinesOf(const std::string& title) {
  for (const MediationDebugger::Section& section : MediationDebugger::Report()) {
    if (section.title == title) return section.lines;
  }
  ADD_FAILURE() << "no section " << title;
  return {};
}

// Matches part of a single line, so facts joined in one search text must stand on the same line in
// that order.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// The view reads the stand-in's live state: a unit that never fills counts its failed loads in
// a row and names its last error; one that fills is ready; the tunables are shown as set.
TEST(MediationDebuggerTest, TheReportShowsEachUnitsLoadStateFailuresAndTheSettings) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  Random::InitState(5);
  AdsSettings settings;
  settings.initDelaySeconds = 0.1f;
  settings.loadLatencySeconds = 0.2f;
  settings.fillRate = 1.0f;
  // The unit's own rate of 0 overrides the general rate of 1, which makes both outcomes certain
  // within one run.
  settings.unitFillRates["dead0000dead0000"] = 0.0f;
  settings.interstitialFromLevel = 3;
  settings.interstitialIntervalSeconds = 60.0f;
  AdsMediation::SetSettings(settings);
  EXPECT_TRUE(Has(LinesOf("Ad units"), "no ad unit asked for yet"));
  AdsMediation::SetSdkKey("secret-sdk-key");
  AdsMediation::InitializeSdk();
  ASSERT_TRUE(test.RunUntil(&AdsMediation::IsInitialized, 1.0f));
  AdsMediation::CreateBanner("beef0000beef0000", BannerPosition::BottomCenter);
  AdsMediation::ShowBanner("beef0000beef0000");
  AdsMediation::Load(AdFormat::Rewarded, "aaaa0000bbbb1111");
  // Each round runs 0.25 s, longer than the 0.2 s latency, so the first load has failed before the
  // second is asked for: 2 requests, 2 failures in a row.
  for (int attempt = 0; attempt < 2; ++attempt) {
    AdsMediation::Load(AdFormat::Interstitial, "dead0000dead0000");
    EXPECT_TRUE(Has(LinesOf("Ad units"), "interstitial dead0000dead0000: loading"));
    test.RunSeconds(0.25f);
  }

  const std::vector<std::string> units = LinesOf("Ad units");
  EXPECT_TRUE(Has(units, "interstitial dead0000dead0000: empty, 2 requests, 2 failed in a row, last error no fill (204)"));
  EXPECT_TRUE(Has(units, "rewarded aaaa0000bbbb1111: ready, 1 requests, 0 failed in a row"));
  EXPECT_TRUE(Has(units, "banner beef0000beef0000: shown at the bottom"));
  const std::vector<std::string> sdk = LinesOf("SDK");
  EXPECT_TRUE(Has(sdk, "initialised: yes"));
  EXPECT_TRUE(Has(sdk, "SDK key: set"));
  // Looks through all sections, since the key could leak into one other than "SDK".
  for (const MediationDebugger::Section& section : MediationDebugger::Report()) {
    EXPECT_FALSE(Has(section.lines, "secret-sdk-key")) << "the key itself is never shown";
  }
  const std::vector<std::string> shown = LinesOf("Settings");
  EXPECT_TRUE(Has(shown, "fill rate: 100.00 %"));
  EXPECT_TRUE(Has(shown, "fill rate of dead0000dead0000: 0.00 %"));
  EXPECT_TRUE(Has(shown, "load latency: 0.20 s"));
  EXPECT_TRUE(Has(shown, "interstitials from level 3, one per 60.00 s"));
}

TEST(MediationDebuggerTest, ErrorsAreNamedAndUnknownCodesShownAsNumbers) {
  EXPECT_EQ(MediationDebugger::ErrorName(ErrorCode::NoFill), "no fill (204)");
  EXPECT_EQ(MediationDebugger::ErrorName(ErrorCode::InvalidSdkKey), "invalid SDK key (-4)");
  EXPECT_EQ(MediationDebugger::ErrorName(-12345), "-12345");
}

}  // namespace
