/*
 * Tests the helper that loads and shows ads against a simulated ads SDK whose fill rates, delays
 * and failures the tests set. The fixture pushes its settings to AdsMediation, starts the helper
 * and runs frames through a RequestLog, which notes the game time of each load request so that the
 * waits between retries can be measured. Most tests pass one counting callback to the Show calls:
 * the game goes on from that callback, so it must run exactly once whether an ad was shown,
 * refused or failed. InterstitialCapTest adds the limits by stage and by time, which hold back
 * interstitials and leave rewarded ads alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_common/GlobalVar.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/testing/TestRuntime.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"

namespace {

using App::GameScene::Libs::GlobalVar;
using App::Libs::AdUnitIds;
using App::Libs::FirebaseHelper;
using App::Libs::MaxSdkHelper;
using Services::Ads::AdFormat;
using Services::Ads::AdsMediation;
using Services::Ads::AdsSettings;
using Services::Ads::BannerPosition;
using Services::Analytics::AnalyticsService;

constexpr const char* kInterstitial = "0123456789abcdef";
constexpr const char* kBanner = "00112233445566ff";
constexpr const char* kRewarded = "fedcba9876543210";
// Must equal the step of the test runtime's frames, as RequestLog turns seconds into frames with
// it: 1 s is 40 frames.
constexpr float kFrame = 1.0f / 40.0f;

// Knows the two formats that are loaded on request; whatever is not an interstitial gets the
// rewarded id.
const char* IdOf(AdFormat format) { return format == AdFormat::Interstitial ? kInterstitial : kRewarded; }

// The game times at which the SDK received load requests, noted after every frame.
class RequestLog {
 public:
  explicit RequestLog(TestRuntime& test) : _test(test) {}

  // Compares the SDK's running count with the number already noted and stores the current time
  // once for each new request. It has to run after each frame, or a request gets the time of a
  // later one.
  void Note() {
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      for (int now = AdsMediation::LoadRequestCount(format, IdOf(format)); _seen[format] < now; ++_seen[format])
        _times[format].push_back(Time::time());
    }
  }
  void Run(float seconds) {
    // Rounded and not truncated, so that an inexact division does not lose a frame: 0.5 s gives 20
    // frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      _test.RunFrames(1);
      Note();
    }
  }
  // The condition is looked at after a frame has run, so at least one frame passes even when it
  // already holds.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      _test.RunFrames(1);
      Note();
      if (condition()) return true;
    }
    return false;
  }
  // From each request to the next; a failure reaches the helper one frame after its request.
  void ExpectWaits(AdFormat format, size_t from, const std::vector<float>& waits) const {
    // `from` is the index of the request the first wait starts at. Measuring n waits takes n + 1
    // requests, which is what the assertion asks for.
    const std::vector<float>& times = _times.at(format);
    ASSERT_GE(times.size(), from + waits.size() + 1) << "requests of " << IdOf(format);
    for (size_t i = 0; i < waits.size(); ++i) {
      // A wait of 4 s shows as 4.025 s between two requests, because the failure that starts it
      // arrives a frame after the request.
      EXPECT_NEAR(times[from + i + 1] - times[from + i], waits[i] + kFrame, 0.002f)
          << IdOf(format) << ", wait " << i + 1;
    }
  }
  // Answers 0 for a format that was never requested, where at() would throw. Last relies on there
  // being at least one.
  size_t Count(AdFormat format) const { return _times.count(format) ? _times.at(format).size() : 0; }
  float Last(AdFormat format) const { return _times.at(format).back(); }

 private:
  TestRuntime& _test;
  std::map<AdFormat, int> _seen;
  std::map<AdFormat, std::vector<float>> _times;
};

class MaxSdkHelperTest : public ::testing::Test {
 protected:
  MaxSdkHelperTest() {
    // A fixed seed, so that whatever is drawn at random comes out the same in each run.
    Random::InitState(11);
    settings.initDelaySeconds = 0.1f;
    // With no latency an answer is there by the next frame, so the measured gaps are the helper's
    // own waits plus that frame.
    settings.loadLatencySeconds = 0.0f;
    settings.displaySeconds = 2.0f;
    settings.displayFailureRate = 0.0f;
    settings.autoClose = true;
    Fill(kInterstitial, 1.0f);
    Fill(kRewarded, 1.0f);
  }

  // May be called in the middle of a test: the new rate, 1 for always filled and 0 for never,
  // counts from the next load, and an ad already loaded stays loaded.
  void Fill(const char* unit, float rate) {
    settings.unitFillRates[unit] = rate;
    AdsMediation::SetSettings(settings);
  }
  void Initialize(AdUnitIds ids = {kInterstitial, kBanner, kRewarded}) {
    // Pushed again here, so a test may change a field such as displayFailureRate directly, as long
    // as it does so before this call.
    AdsMediation::SetSettings(settings);
    MaxSdkHelper::Initialize(ids);
    // Waited for through the log, so that the requests made during the start are timed as well.
    ASSERT_TRUE(requests.RunUntil(&MaxSdkHelper::IsReady, 5.0f));
  }
  bool RunUntilLoaded(AdFormat format) {
    // 60 s is more than the longest retry wait of 36 s, so a reload already waiting has time to
    // come due.
    return requests.RunUntil([format] { return AdsMediation::IsReady(format, IdOf(format)); }, 60.0f);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  AdsSettings settings;
  // Keeps a reference to test and so has to be declared after it.
  RequestLog requests{test};
  int called = 0;
  MaxSdkHelper::Callback count = [this] { ++called; };
};

TEST_F(MaxSdkHelperTest, LoadFailuresWaitTheSquareOfTheirCountUpToSixAndASuccessStartsOver) {
  Fill(kInterstitial, 0.0f);
  Initialize();
  // The waits add up to 127 s and make eight requests. The last second leaves room for the frame
  // each failure costs, 7 × 0.025 = 0.175 s.
  requests.Run(1 + 4 + 9 + 16 + 25 + 36 + 36 + 1);
  // Failure n waits n × n seconds, and from the sixth on the wait stays at 36.
  requests.ExpectWaits(AdFormat::Interstitial, 0, {1, 4, 9, 16, 25, 36, 36});

  Fill(kInterstitial, 1.0f);
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Interstitial));
  // Emptied while an ad is already loaded: that ad can still be shown, and the reload after it is
  // the first to fail.
  Fill(kInterstitial, 0.0f);
  ASSERT_TRUE(MaxSdkHelper::ShowInterstitial(count));
  AdsMediation::Close();
  requests.Note();  // closing asks for the next ad at once
  // Index of the request that closing made. The waits counted from it are 1 and 4 again, so the
  // earlier run of failures was forgotten when the ad loaded.
  const size_t reload = requests.Count(AdFormat::Interstitial) - 1;
  requests.Run(1 + 4 + 1);
  requests.ExpectWaits(AdFormat::Interstitial, reload, {1, 4});
  EXPECT_EQ(called, 1);
}

TEST_F(MaxSdkHelperTest, EachKindCountsItsOwnFailures) {
  Fill(kInterstitial, 0.0f);
  Fill(kRewarded, 0.0f);
  Initialize();
  requests.Run(3.0f);  // rewarded: failed twice, its third request waits 4 s
  Fill(kRewarded, 1.0f);
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Rewarded));
  Fill(kRewarded, 0.0f);
  MaxSdkHelper::ShowRewarded(count);
  AdsMediation::Close();
  requests.Note();
  const size_t reload = requests.Count(AdFormat::Rewarded) - 1;
  // About 5 s have passed by now, so this reaches 31 s, just beyond the interstitial's fifth
  // request at 1 + 4 + 9 + 16 = 30 s plus four frames.
  requests.Run(26.0f);

  requests.ExpectWaits(AdFormat::Rewarded, 0, {1, 4});
  requests.ExpectWaits(AdFormat::Rewarded, reload, {1, 4, 9});  // the success reset only its own count
  requests.ExpectWaits(AdFormat::Interstitial, 0, {1, 4, 9, 16});
}

TEST_F(MaxSdkHelperTest, ANewLoadRequestReplacesTheWaitingOne) {
  Fill(kInterstitial, 0.0f);
  Initialize();
  requests.Run(0.5f);  // failed once: a reload waits 1 s
  ASSERT_EQ(requests.Count(AdFormat::Interstitial), 1u);
  const float asked = Time::time();
  // The waiting reload is due in about 0.5 s. If it survived this call it would be made as well,
  // and three requests would be counted below instead of two.
  FindObjectOfType<MaxSdkHelper>()->LoadInterstitial(kInterstitial, 3.0f);
  requests.Run(3.5f);
  ASSERT_EQ(requests.Count(AdFormat::Interstitial), 2u) << "only the newest request is made";
  EXPECT_NEAR(requests.Last(AdFormat::Interstitial) - asked, 3.0f, kFrame + 0.002f);
}

TEST_F(MaxSdkHelperTest, WithNothingToShowTheCallbackRunsBeforeTheCallReturns) {
  // The refusal still runs the callback, so a caller can go on from the callback alone without
  // looking at the result.
  EXPECT_FALSE(MaxSdkHelper::ShowInterstitial(count)) << "before Initialize there is no helper";
  EXPECT_EQ(called, 1);

  Fill(kRewarded, 0.0f);
  // The interstitial has no id and the rewarded ad never fills, so neither has anything to show,
  // for different reasons.
  Initialize({"", kBanner, kRewarded});
  requests.Run(2.0f);
  EXPECT_FALSE(MaxSdkHelper::ShowInterstitial(count));
  EXPECT_EQ(called, 2);
  EXPECT_EQ(AdsMediation::LoadRequestCount(AdFormat::Interstitial, ""), 0) << "an empty id is never loaded";

  MaxSdkHelper::ShowRewarded(count);  // its last load failed
  EXPECT_EQ(called, 3);
  // A null callback is accepted: there is simply nothing to run.
  EXPECT_FALSE(MaxSdkHelper::ShowInterstitial(nullptr));
  EXPECT_FALSE(AdsMediation::Shown().has_value());
}

TEST_F(MaxSdkHelperTest, AnAdThatFailsToDisplayCallsBackOnceAndALaterCloseCallsNothing) {
  // Set before Initialize, which hands the settings on; each ad now loads but fails when it is
  // displayed.
  settings.displayFailureRate = 1.0f;
  Initialize();
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Interstitial));
  const size_t before = requests.Count(AdFormat::Interstitial);
  ASSERT_TRUE(MaxSdkHelper::ShowInterstitial(count));
  EXPECT_EQ(called, 0) << "the failure arrives later, from the SDK";
  requests.Run(0.1f);
  EXPECT_EQ(called, 1);
  // A failed display asks for the next ad without the wait that follows a failed load.
  EXPECT_EQ(requests.Count(AdFormat::Interstitial), before + 1) << "reloaded at once";
  // The dismissal is delivered by hand after the failure has already used up the callback, so it
  // must find none left to run.
  MaxSdkHelper::OnDismissInterstitial(kInterstitial);
  EXPECT_EQ(called, 1);
}

TEST_F(MaxSdkHelperTest, ClosingAnAdCallsBackAndLoadsTheNextOne) {
  Initialize();
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Rewarded));
  MaxSdkHelper::ShowRewarded(count);
  ASSERT_TRUE(AdsMediation::Shown().has_value());
  AdsMediation::Close();  // long before the reward would have been earned
  // The callback tells that the ad is gone and not that a reward was earned, so closing early
  // still lets the game go on.
  EXPECT_EQ(called, 1);

  ASSERT_TRUE(RunUntilLoaded(AdFormat::Interstitial));
  const size_t before = requests.Count(AdFormat::Interstitial);
  ASSERT_TRUE(MaxSdkHelper::ShowInterstitial(count));
  // With a display time of 2 s the ad is looked at after 1.9 s, still up, and after 2.1 s, closed.
  requests.Run(settings.displaySeconds - 0.1f);
  EXPECT_EQ(called, 1) << "still on screen";
  requests.Run(0.2f);  // closed on its own in a headless run
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(AdsMediation::Shown().has_value());
  EXPECT_EQ(requests.Count(AdFormat::Interstitial), before + 1);
}

TEST_F(MaxSdkHelperTest, ACallbackMayShowTheNextAdAndAnAdOnScreenKeepsItsCallback) {
  Initialize();
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Interstitial));
  ASSERT_TRUE(RunUntilLoaded(AdFormat::Rewarded));
  int second = 0;
  // The two inner callbacks add different amounts so that the sum tells which ran: 10 from the
  // call refused while an ad is up, then 1 from the rewarded ad shown by this callback, 11 in all.
  ASSERT_TRUE(MaxSdkHelper::ShowInterstitial([&] {
    ++called;
    MaxSdkHelper::ShowRewarded([&] { ++second; });
  }));
  MaxSdkHelper::ShowRewarded([&] { second += 10; });  // an ad is up: this one goes on at once
  EXPECT_EQ(second, 10);
  // Closing runs the first callback, which shows another ad before it returns, so the helper must
  // be ready for a new Show by then.
  AdsMediation::Close();
  EXPECT_EQ(called, 1);
  ASSERT_TRUE(AdsMediation::Shown().has_value()) << "the rewarded ad shown from the callback";
  AdsMediation::Close();
  EXPECT_EQ(second, 11);
}

class InterstitialCapTest : public MaxSdkHelperTest {
 protected:
  void SetUp() override {
    settings.interstitialFromLevel = 3;
    settings.interstitialIntervalSeconds = 60.0f;
    // Ads stay up until a test closes them, so no callback comes from the display time running
    // out.
    settings.autoClose = false;
    Initialize();
    ASSERT_TRUE(RunUntilLoaded(AdFormat::Rewarded));
    // HoldsAnAd looks at the unit itself, so this wait does not depend on the stage or the
    // interval.
    ASSERT_TRUE(requests.RunUntil([] { return HoldsAnAd(AdFormat::Interstitial); }, 5.0f));
  }
  void TearDown() override {
    // The stage number and the remote values belong to the process, and the next test would
    // otherwise start with them.
    GlobalVar::StageNo = 1;
    AnalyticsService::Shutdown();  // forgets the remote values a test set
  }
  // Loaded, whether or not the cap lets it be shown.
  static bool HoldsAnAd(AdFormat format) {
    for (const auto& unit : AdsMediation::AdUnits()) {
      if (unit.format == format && unit.ready) return true;
    }
    return false;
  }
  // Asks for an interstitial when leaving `stageNo`: whether it was shown, after checking that
  // the callback ran exactly once (at once when capped, on closing when shown).
  bool InterstitialAt(int stageNo) {
    GlobalVar::StageNo = stageNo;
    const int before = called;
    const bool shown = MaxSdkHelper::ShowInterstitial(count);
    // A capped call adds 1 at once; a shown one adds nothing until Close, after which the count
    // must be one higher.
    EXPECT_EQ(called, before + (shown ? 0 : 1)) << "a capped interstitial answers before the call returns";
    EXPECT_EQ(AdsMediation::Shown().has_value(), shown);
    if (shown) {
      AdsMediation::Close();
      EXPECT_EQ(called, before + 1);
      // The next interstitial is loaded before this returns, so a later refusal can only come from
      // the cap and not from a missing ad.
      EXPECT_TRUE(requests.RunUntil([] { return HoldsAnAd(AdFormat::Interstitial); }, 5.0f));
    }
    return shown;
  }
  void ExpectRewardedShown() {
    const int before = called;
    ASSERT_TRUE(RunUntilLoaded(AdFormat::Rewarded));
    MaxSdkHelper::ShowRewarded(count);
    ASSERT_TRUE(AdsMediation::Shown().has_value()) << "the continue's ad is never capped";
    EXPECT_EQ(AdsMediation::Shown()->format, AdFormat::Rewarded);
    AdsMediation::Close();
    EXPECT_EQ(called, before + 1);
  }
};

TEST_F(InterstitialCapTest, NoInterstitialBeforeTheFirstStageOfTheCap) {
  EXPECT_FALSE(InterstitialAt(1));
  EXPECT_FALSE(InterstitialAt(2));
  ExpectRewardedShown();
  // The first stage of the cap is included: 3 is not below 3. No interstitial has been shown yet,
  // so the interval does not hold this one back either.
  EXPECT_TRUE(InterstitialAt(3));
}

TEST_F(InterstitialCapTest, AtMostOnePerIntervalFromTheLastShownAndTheRewardedAdIsNeverHeldBack) {
  ASSERT_TRUE(InterstitialAt(5));
  const float shownAt = Time::unscaledTime();
  ExpectRewardedShown();
  // Takes off the time the rewarded ad used, so that the next question comes 59 s after the
  // interstitial whatever that took.
  requests.Run(59.0f - (Time::unscaledTime() - shownAt));
  EXPECT_FALSE(InterstitialAt(5)) << "a quit 59 s after the last one";
  EXPECT_FALSE(InterstitialAt(6));
  ExpectRewardedShown();
  requests.Run(1.5f);
  // The rewarded ads and the refused attempts in between did not start the interval again, or this
  // one would still be held back.
  EXPECT_TRUE(InterstitialAt(6)) << "60.5 s after the last one shown";
  // Refused because the interval now counts from the one shown just before.
  EXPECT_FALSE(InterstitialAt(7));
}

TEST_F(InterstitialCapTest, RemoteConfigurationMovesTheCapAndABadValueIsIgnoredWithAWarning) {
  AnalyticsService::SetDefaults({{FirebaseHelper::ConfigAdInterstitialFromStage, std::int64_t{8}},
                                 {FirebaseHelper::ConfigAdInterstitialInterval, std::string("soon")}});
  // Made after the values were set and still catches the warning, so the bad value is noticed when
  // an interstitial is asked for.
  const LogRecorder log;
  // The settings alone would allow stage 7, as they start at 3; the remote 8 takes their place.
  EXPECT_FALSE(InterstitialAt(7));
  EXPECT_EQ(AdsMediation::Settings().interstitialIntervalSeconds, 60.0f) << "the bad interval keeps the settings' one";
  ASSERT_FALSE(log.Warnings().empty());
  EXPECT_NE(log.Warnings()[0].find(FirebaseHelper::ConfigAdInterstitialInterval), std::string::npos);
  EXPECT_TRUE(InterstitialAt(8));
  AnalyticsService::SetDefaults({{FirebaseHelper::ConfigAdInterstitialFromStage, std::int64_t{0}},
                                 {FirebaseHelper::ConfigAdInterstitialInterval, std::int64_t{0}}});
  // An interstitial was shown at stage 8 a moment ago and this is stage 1, so both rules would
  // have refused it.
  EXPECT_TRUE(InterstitialAt(1)) << "both rules off";
}

// Zero means no limit for both fields, as with the remote zeros above, so the cap applies only
// where a settings file or the remote configuration asks for it.
TEST(InterstitialCapSettingsTest, OffInTheBuiltInSettingsOnInTheShippedOnes) {
  const AdsSettings builtIn;
  EXPECT_EQ(builtIn.interstitialFromLevel, 0);
  EXPECT_EQ(builtIn.interstitialIntervalSeconds, 0.0f);
  const AdsSettings shipped = AdsSettings::Load(NOZZLE_ASSETS_DIR "/Settings/ads.json");
  EXPECT_EQ(shipped.interstitialFromLevel, 3);
  EXPECT_EQ(shipped.interstitialIntervalSeconds, 60.0f);
}

TEST_F(MaxSdkHelperTest, InitializingTwiceKeepsOneHelperAndAnswersEachEventOnce) {
  Fill(kInterstitial, 0.0f);
  Initialize();
  MaxSdkHelper::Initialize({kInterstitial, kBanner, kRewarded});
  test.RunFrames(1);
  EXPECT_EQ(FindObjectsOfType<MaxSdkHelper>().size(), 1u);
  requests.Run(1.5f);
  // The start's request and one reload after 1 s. If the second Initialize had added another set
  // of listeners, the failure would be answered twice and more requests counted.
  EXPECT_EQ(requests.Count(AdFormat::Interstitial), 2u) << "one reload per failure";
}

TEST_F(MaxSdkHelperTest, TheBannerSitsAtTheFootOnBlackAndFollowsShowBanner) {
  Initialize();
  std::optional<Services::Ads::Banner> banner = AdsMediation::FindBanner(kBanner);
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
  EXPECT_EQ(banner->backgroundColor, glm::vec4(0, 0, 0, 1));
  // The banner is made hidden when the helper starts, and ShowBanner only switches its visibility.
  EXPECT_FALSE(banner->visible);
  MaxSdkHelper::ShowBanner(true);
  // FindBanner returns the banner by value, so it is asked again after each change; the one above
  // keeps its old state.
  EXPECT_TRUE(AdsMediation::FindBanner(kBanner)->visible);
  MaxSdkHelper::ShowBanner(false);
  EXPECT_FALSE(AdsMediation::FindBanner(kBanner)->visible);
}

TEST_F(MaxSdkHelperTest, WithoutABannerIdNoBannerIsMade) {
  Initialize({kInterstitial, "", kRewarded});
  // Showing a banner that was never made must do nothing and log no error.
  MaxSdkHelper::ShowBanner(true);
  EXPECT_FALSE(AdsMediation::FindBanner("").has_value());
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
