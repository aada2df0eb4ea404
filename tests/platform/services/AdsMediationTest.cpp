/*
 * Drives AdsMediation through initialising, loading, showing and closing ads on the game time that
 * TestRuntime advances, and compares what it reports with exact lists. Reports turns the service's
 * events into short time-stamped strings, so a test can check both their content and their order.
 * The fixture holds one AdsSettings that tests edit, but an edit reaches the service only through
 * SetSettings. The later tests look at what is drawn for an ad or a banner, and the last one reads
 * settings from JSON without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/services/AdCard.h"
#include "platform/core/Screen.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/BannerStrip.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/testing/TestRuntime.h"

namespace {

using namespace Services::Ads;

constexpr const char* kUnit = "aaaa0000bbbb1111";
// Initialise passes this key unless a test gives its own; the empty string stands for having no
// key.
constexpr const char* kKey = "k";

// Everything the SDK reports, while it lives; the SDK's event lists outlive a test.
class Reports {
 public:
  // The handlers capture this, so they must be gone from the events before the object dies; each
  // subscription therefore leaves its undo step in _removers.
  Reports() {
    _removers.push_back(Listen(AdsMediation::OnSdkInitialized(), [this](const SdkConfiguration& c) {
      initialised.push_back(c.hasSdkKey);
    }));
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      FullscreenAdEvents& events = AdsMediation::Events(format);
      const std::string kind = format == AdFormat::Interstitial ? "interstitial " : "rewarded ";
      // The copy capture matters: kind is local to one pass of the loop, while the handler runs
      // long after that pass has ended.
      _removers.push_back(Listen(events.OnLoaded(), [=, this](const std::string& id) { Add(kind + "loaded " + id); }));
      _removers.push_back(Listen(events.OnLoadFailed(), [=, this](const std::string& id, int code) {
        Add(kind + "load failed " + id + " " + std::to_string(code));
      }));
      _removers.push_back(Listen(events.OnHidden(), [=, this](const std::string& id) { Add(kind + "hidden " + id); }));
      _removers.push_back(Listen(events.OnFailedToDisplay(), [=, this](const std::string& id, int code) {
        Add(kind + "failed to display " + id + " " + std::to_string(code));
      }));
    }
  }
  ~Reports() {
    for (const auto& remove : _removers) remove();
  }
  // A copy would hold the same removers and take the handlers off twice, while those handlers went
  // on writing to the first object.
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;

  // One entry for each initialisation report, holding its hasSdkKey flag, so the size also shows
  // how often the event fired.
  std::vector<bool> initialised;
  std::vector<std::pair<float, std::string>> events;  // game time, what
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [time, name] : events) names.push_back(name);
    return names;
  }

 private:
  // Subscribes the handler and returns the function that undoes it. The event is captured by
  // reference, so it must outlive the returned function; the handle is copied.
  template <class... Args, class F>
  static std::function<void()> Listen(Event<Args...>& event, F handler) {
    const auto handle = event.Add(std::move(handler));
    return [&event, handle] { event.Remove(handle); };
  }
  // Stamps the entry with the game time at which the event arrives, which lets a test measure a
  // delay by subtraction.
  void Add(std::string what) { events.emplace_back(Time::time(), std::move(what)); }
  std::vector<std::function<void()>> _removers;
};

// Members are built in the order test, reports, settings and destroyed in reverse, so Reports
// unsubscribes while the runtime still exists. The constructor body runs after all three are
// built.
class AdsMediationTest : public ::testing::Test {
 protected:
  AdsMediationTest() {
    // A fixed seed gives each test the same starting point for random draws.
    Random::InitState(3);
    settings.initDelaySeconds = 0.5f;
    settings.loadLatencySeconds = 0.2f;
    settings.autoClose = false;
    settings.displayFailureRate = 0.0f;
  }
  // Settings and key go in before InitializeSdk. The wait gives up after 2 seconds, so a test with
  // a longer initDelaySeconds would fail here. A failed ASSERT leaves only this helper, and the
  // calling test runs on.
  void Initialise(std::string key = kKey) {
    AdsMediation::SetSettings(settings);
    AdsMediation::SetSdkKey(std::move(key));
    AdsMediation::InitializeSdk();
    ASSERT_TRUE(test.RunUntil(&AdsMediation::IsInitialized, 2.0f));
  }
  // Waits 0.05 seconds beyond the latency, 0.25 in all with the fixture's values, so that the
  // answer has arrived on return. It reads the fixture's settings, which must match those last
  // given to the service.
  void LoadAndWait(AdFormat format, const std::string& unit) {
    AdsMediation::Load(format, unit);
    test.RunSeconds(settings.loadLatencySeconds + 0.05f);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  Reports reports;
  AdsSettings settings;
};

TEST_F(AdsMediationTest, InitialisationAndLoadsTakeTheirConfiguredTime) {
  AdsMediation::SetSettings(settings);
  AdsMediation::Load(AdFormat::Interstitial, kUnit);  // too early
  AdsMediation::SetSdkKey(kKey);
  AdsMediation::InitializeSdk();
  // The two runs straddle the 0.5 second delay: 0.45 is still too early, and 0.55 in total is past
  // it.
  test.RunSeconds(0.45f);
  EXPECT_FALSE(AdsMediation::IsInitialized());
  EXPECT_TRUE(reports.initialised.empty());
  test.RunSeconds(0.1f);
  EXPECT_TRUE(AdsMediation::IsInitialized());
  EXPECT_EQ(reports.initialised, std::vector<bool>{true});
  // The load made before initialising was answered with -5. Stopping here on a mismatch also keeps
  // the count of two events below meaningful.
  ASSERT_EQ(reports.Names(), std::vector<std::string>{"interstitial load failed " + std::string(kUnit) + " -5"});

  settings.fillRate = 1.0f;
  AdsMediation::SetSettings(settings);
  const float asked = Time::time();
  AdsMediation::Load(AdFormat::Rewarded, kUnit);
  AdsMediation::Load(AdFormat::Rewarded, kUnit);  // already loading: no second answer
  // Five times the latency, so a second answer to the repeated load would have shown up by now.
  test.RunSeconds(1.0f);
  ASSERT_EQ(reports.events.size(), 2u);
  EXPECT_EQ(reports.events[1].second, "rewarded loaded " + std::string(kUnit));
  EXPECT_NEAR(reports.events[1].first - asked, settings.loadLatencySeconds, 0.03f);
  EXPECT_TRUE(AdsMediation::IsReady(AdFormat::Rewarded, kUnit));
  EXPECT_FALSE(AdsMediation::IsReady(AdFormat::Interstitial, kUnit)) << "each format keeps its own ads";
  // Requests are counted even when they get no answer of their own: two calls, one loaded event.
  EXPECT_EQ(AdsMediation::LoadRequestCount(AdFormat::Rewarded, kUnit), 2);
}

TEST_F(AdsMediationTest, TheFillRateDecidesHowManyLoadsGetAnAd) {
  struct Case {
    float fillRate;
    int minLoaded;
    int maxLoaded;
  };
  // Rates 0 and 1 must be exact. At 0.5 the mean is 20 of 40 with a standard deviation of about
  // 3.2, so 10 to 30 allows roughly three deviations either way.
  const Case cases[] = {{0.0f, 0, 0}, {1.0f, 40, 40}, {0.5f, 10, 30}};
  Initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE("fill rate " + std::to_string(c.fillRate));
    // Sets the rate for this unit alone, which takes the place of the general fillRate.
    settings.unitFillRates[kUnit] = c.fillRate;
    AdsMediation::SetSettings(settings);
    int loaded = 0;
    for (int i = 0; i < 40; ++i) {
      // Also drops the hidden report left by the previous round's Close, so that entry 0 is the
      // answer to this load.
      reports.events.clear();
      LoadAndWait(AdFormat::Interstitial, kUnit);
      ASSERT_EQ(reports.events.size(), 1u);
      if (reports.events[0].second.starts_with("interstitial loaded")) {
        ++loaded;
        AdsMediation::Show(AdFormat::Interstitial, kUnit);  // use it up so the next load asks again
        AdsMediation::Close();
      } else {
        // 204 is the code for a load that was made properly but got no ad.
        EXPECT_EQ(reports.events[0].second, "interstitial load failed " + std::string(kUnit) + " 204");
      }
    }
    EXPECT_GE(loaded, c.minLoaded);
    EXPECT_LE(loaded, c.maxLoaded);
  }
}

TEST_F(AdsMediationTest, AShownAdStaysUntilClosedAndClosesOnItsOwnWhenAsked) {
  settings.fillRate = 1.0f;
  Initialise();
  LoadAndWait(AdFormat::Interstitial, kUnit);
  reports.events.clear();
  AdsMediation::Show(AdFormat::Interstitial, kUnit);
  EXPECT_FALSE(AdsMediation::IsReady(AdFormat::Interstitial, kUnit)) << "a shown ad is used up";
  // With autoClose off, time alone must not end the ad. Reports does not listen for a successful
  // display, so the list stays empty until the close.
  test.RunSeconds(100.0f);
  ASSERT_TRUE(AdsMediation::Shown().has_value());
  EXPECT_EQ(AdsMediation::Shown()->adUnitId, kUnit);
  EXPECT_TRUE(reports.events.empty());
  AdsMediation::Close();
  // The second call finds nothing shown and must not add another hidden report.
  AdsMediation::Close();
  EXPECT_EQ(reports.Names(), std::vector<std::string>{"interstitial hidden " + std::string(kUnit)});
  EXPECT_FALSE(AdsMediation::Shown().has_value());

  settings.autoClose = true;
  settings.displaySeconds = 1.5f;
  AdsMediation::SetSettings(settings);
  LoadAndWait(AdFormat::Rewarded, kUnit);
  reports.events.clear();
  AdsMediation::Show(AdFormat::Rewarded, kUnit);
  // 1.4 seconds is just short of displaySeconds and 1.6 just past it, which pins the automatic
  // close to 1.5.
  test.RunSeconds(1.4f);
  EXPECT_TRUE(reports.events.empty());
  test.RunSeconds(0.2f);
  EXPECT_EQ(reports.Names(), std::vector<std::string>{"rewarded hidden " + std::string(kUnit)});
}

// The card's close button, in screen pixels of the 540x960 test screen (its anchor is the top
// right corner, 95 canvas units in from both sides at half a pixel each).
constexpr glm::vec2 kCloseButton{540.0f - 47.5f, 960.0f - 47.5f};

TEST_F(AdsMediationTest, AShownAdIsACardTheUserClosesOnceItsCountdownEnds) {
  // Taps reach the card's button through an EventSystem, which this test has to create itself.
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  settings.displaySeconds = 2.0f;
  Initialise();
  LoadAndWait(AdFormat::Interstitial, kUnit);
  reports.events.clear();
  AdsMediation::Show(AdFormat::Interstitial, kUnit);
  // The card is looked up only after a frame has run.
  test.RunFrames(1);
  auto* card = FindObjectOfType<AdCard>();
  ASSERT_NE(card, nullptr);
  const auto* countdown = card->transform().Find("Countdown")->gameObject().GetComponent<Text>();
  EXPECT_EQ(countdown->text(), "Close in 2");
  EXPECT_FALSE(card->closeButton()->activeSelf());
  test.PointerDown(kCloseButton);  // a tap before the countdown ends does nothing
  // The frame between press and release lets the press be handled before the release comes.
  test.RunFrames(1);
  test.PointerUp();
  test.RunSeconds(1.5f);
  // The label rounds up: with a little under 0.5 of the 2 seconds left it still reads 1.
  EXPECT_EQ(countdown->text(), "Close in 1");
  EXPECT_TRUE(AdsMediation::Shown().has_value());

  test.RunSeconds(0.5f);
  ASSERT_TRUE(card->closeButton()->activeSelf());
  test.RunSeconds(30.0f);
  ASSERT_TRUE(AdsMediation::Shown().has_value()) << "without autoClose the card waits for the user";
  test.PointerDown(kCloseButton);
  test.RunFrames(1);
  test.PointerUp();
  test.RunFrames(2);
  EXPECT_FALSE(AdsMediation::Shown().has_value());
  EXPECT_EQ(reports.Names(), std::vector<std::string>{"interstitial hidden " + std::string(kUnit)});
  // Searches again instead of using card, which points to an object that is gone by now.
  EXPECT_EQ(FindObjectOfType<AdCard>(), nullptr) << "the card goes with its ad";
}

// Three failures are told apart by code: -24 when nothing is loaded, -23 while another ad is up,
// and -4205 when the display itself fails.
TEST_F(AdsMediationTest, AdsThatCannotBeShownReportAFailureToDisplay) {
  settings.fillRate = 1.0f;
  Initialise();
  const std::string unit = kUnit;
  AdsMediation::Show(AdFormat::Interstitial, unit);  // nothing loaded
  LoadAndWait(AdFormat::Interstitial, unit);
  LoadAndWait(AdFormat::Rewarded, unit);
  AdsMediation::Show(AdFormat::Interstitial, unit);
  AdsMediation::Show(AdFormat::Rewarded, unit);  // the interstitial is up
  test.RunFrames(2);
  AdsMediation::Close();
  settings.displayFailureRate = 1.0f;
  AdsMediation::SetSettings(settings);
  // The rewarded ad refused with -23 was not used up; otherwise this call would report -24 and not
  // -4205.
  AdsMediation::Show(AdFormat::Rewarded, unit);
  test.RunFrames(2);
  EXPECT_EQ(reports.Names(), (std::vector<std::string>{
                                 "interstitial failed to display " + unit + " -24",
                                 "interstitial loaded " + unit,
                                 "rewarded loaded " + unit,
                                 "rewarded failed to display " + unit + " -23",
                                 "interstitial hidden " + unit,
                                 "rewarded failed to display " + unit + " -4205",
                             }));
  EXPECT_FALSE(AdsMediation::IsReady(AdFormat::Rewarded, unit)) << "the ad that failed is used up";
  EXPECT_FALSE(AdsMediation::Shown().has_value());
}

TEST_F(AdsMediationTest, WithoutAnSdkKeyItInitialisesButEveryLoadFails) {
  settings.fillRate = 1.0f;
  // Recording has to start before Initialise, since the missing key is logged during it.
  const LogRecorder log;
  Initialise("");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("no SDK key"), std::string::npos);
  EXPECT_EQ(reports.initialised, std::vector<bool>{false});
  // With a fill rate of 1 the failure can only come from the missing key, reported as -4.
  LoadAndWait(AdFormat::Rewarded, kUnit);
  EXPECT_EQ(reports.Names(), std::vector<std::string>{"rewarded load failed " + std::string(kUnit) + " -4"});
}

TEST_F(AdsMediationTest, BannersKeepTheirPlaceColourAndVisibility) {
  Initialise();
  AdsMediation::CreateBanner(kUnit, BannerPosition::BottomCenter);
  AdsMediation::SetBannerBackgroundColor(kUnit, {0, 0, 0, 1});
  AdsMediation::ShowBanner(kUnit);
  std::optional<Banner> banner = AdsMediation::FindBanner(kUnit);
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
  EXPECT_EQ(banner->backgroundColor, glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(banner->visible);
  AdsMediation::HideBanner(kUnit);
  EXPECT_FALSE(AdsMediation::FindBanner(kUnit)->visible);

  const LogRecorder log;
  // Showing a unit that was never created logs a warning naming it and does not create a banner.
  AdsMediation::ShowBanner("ffff0000ffff0000");
  EXPECT_FALSE(AdsMediation::FindBanner("ffff0000ffff0000").has_value());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("ffff0000ffff0000"), std::string::npos);
}

// A shown banner is drawn: a strip the width of the screen along its edge, on its background
// colour, saying "Advertisement"; hiding it takes the strip away.
TEST_F(AdsMediationTest, AShownBannerIsDrawnAsAStripAlongItsEdge) {
  Initialise();
  struct Case {
    BannerPosition position;
    bool atTheFoot;
  };
  for (const Case c : {Case{BannerPosition::BottomCenter, true}, Case{BannerPosition::TopCenter, false}}) {
    // The second pass creates the same unit again at the other edge, so its position must change
    // and it must start out hidden.
    AdsMediation::CreateBanner(kUnit, c.position);
    AdsMediation::SetBannerBackgroundColor(kUnit, {0, 0, 0, 1});
    EXPECT_EQ(FindObjectsOfType<BannerStrip>().size(), 0u) << "not before it is shown";
    AdsMediation::ShowBanner(kUnit);
    // Showing a banner twice must still leave a single strip.
    AdsMediation::ShowBanner(kUnit);
    test.RunFrames(1);
    ASSERT_EQ(FindObjectsOfType<BannerStrip>().size(), 1u);
    const Transform* strip = FindObjectOfType<BannerStrip>()->transform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    // Corner 0 is the bottom left and corner 2 the top right, so their difference gives the
    // strip's size.
    const auto corners = strip->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(Screen::width()), 0.5f);
    const float height = corners[2].y - corners[0].y;
    // kHeight is in units of a 1920 high canvas, so on this 960 pixel screen the strip is half as
    // many pixels high.
    EXPECT_NEAR(height, Screen::height() * BannerStrip::kHeight / 1920.0f, 0.5f) << "the screen is 540 x 960";
    EXPECT_NEAR(c.atTheFoot ? corners[0].y : corners[2].y, c.atTheFoot ? 0.0f : static_cast<float>(Screen::height()), 0.5f);
    EXPECT_EQ(strip->gameObject().GetComponent<Image>()->color(), glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(strip->gameObject().GetComponent<Image>()->raycastTarget()) << "taps go through to the game";
    EXPECT_EQ(strip->Find("Label")->gameObject().GetComponent<Text>()->text(), "Advertisement");
    AdsMediation::SetBannerBackgroundColor(kUnit, {0.2f, 0, 0, 1});
    // The colour must change on the strip already on screen, with no frame run in between.
    EXPECT_EQ(strip->gameObject().GetComponent<Image>()->color(), glm::vec4(0.2f, 0, 0, 1));
    AdsMediation::HideBanner(kUnit);
    test.RunFrames(1);
    EXPECT_EQ(FindObjectsOfType<BannerStrip>().size(), 0u);
  }
}

TEST(AdsSettingsTest, EachValueIsCheckedOnItsOwn) {
  const AssetFolder folder;
  // Five values are bad: fillRate is above 1, u2 is text, loadLatencySeconds is negative,
  // autoClose is not a boolean and interstitialFromLevel is not whole. Each falls back to its
  // default, while the good values beside them are kept.
  folder.Write("ads.json", R"({"initDelaySeconds": 0.25, "fillRate": 2, "unitFillRates": {"u1": 0.5, "u2": "x"},
                              "loadLatencySeconds": -1, "displaySeconds": 4, "autoClose": "no",
                              "interstitialFromLevel": 2.5, "interstitialIntervalSeconds": 30})");
  const LogRecorder log;
  const AdsSettings settings = AdsSettings::Load(folder.root() + "/ads.json");
  const AdsSettings defaults;
  EXPECT_FLOAT_EQ(settings.initDelaySeconds, 0.25f);
  EXPECT_FLOAT_EQ(settings.displaySeconds, 4.0f);
  EXPECT_FLOAT_EQ(settings.fillRate, defaults.fillRate);
  EXPECT_FLOAT_EQ(settings.loadLatencySeconds, defaults.loadLatencySeconds);
  EXPECT_EQ(settings.autoClose, defaults.autoClose);
  EXPECT_FLOAT_EQ(settings.FillRateOf("u1"), 0.5f);
  EXPECT_FLOAT_EQ(settings.FillRateOf("u2"), defaults.fillRate);
  EXPECT_EQ(settings.interstitialFromLevel, defaults.interstitialFromLevel);
  EXPECT_FLOAT_EQ(settings.interstitialIntervalSeconds, 30.0f);
  std::string all;
  for (const std::string& e : log.Errors()) all += e + "\n";
  // Exactly one error for each bad value; the joined messages are printed if the count is off.
  EXPECT_EQ(log.Errors().size(), 5u) << all;
  for (const char* key : {"at /fillRate:", "at /unitFillRates/u2:", "at /loadLatencySeconds:", "at /autoClose:",
                          "at /interstitialFromLevel:"})
    EXPECT_NE(all.find(key), std::string::npos) << key;

  // A fresh recorder starts empty, so the errors provoked above do not count against the settings
  // file in the assets folder.
  const LogRecorder shipped;
  AdsSettings::Load(NOZZLE_ASSETS_DIR "/Settings/ads.json");
  EXPECT_TRUE(shipped.IsEmpty());
}

}  // namespace
