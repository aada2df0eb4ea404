/*
 * Checks how the build settings are read: each value has a form of its own, and one that breaks it
 * is reported by its key and read as empty while the others are kept. The broken files are one
 * valid document with a single key changed or left out, written to a temporary directory. A
 * LogRecorder has to exist before Load runs, as the messages are part of what is tested.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/LogRecorder.h"
#include "platform/prefs/TempDir.h"
#include "services/BuildSettings.h"

namespace {

using App::Libs::BuildSettings;
using nlohmann::json;

TEST(BuildSettingsTest, TheShippedSettingsHaveEveryValueInItsForm) {
  const LogRecorder log;
  // The folder and the path are joined as adjacent string literals, so NOZZLE_ASSETS_DIR must be a
  // literal itself.
  const BuildSettings settings = BuildSettings::Load(NOZZLE_ASSETS_DIR "/Settings/build.json");
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  // Lengths are compared and not the values, so the ids may be replaced as long as they keep their
  // form.
  EXPECT_EQ(settings.AdsSdkKey.size(), 86u);
  EXPECT_EQ(settings.AdUnits.Interstitial.size(), 16u);
  EXPECT_EQ(settings.AdUnits.FooterBanner.size(), 16u);
  EXPECT_EQ(settings.AdUnits.RewardedAd.size(), 16u);
  EXPECT_EQ(settings.AttributionAppToken.size(), 12u);
  EXPECT_EQ(settings.ContactUrl, BuildSettings::HelpPage) << "the help page shipped with the game";
}

TEST(BuildSettingsTest, AShippedPageIsARelativePathOfPlainPartsEndingInHtml) {
  for (const char* page : {"Help/contact.html", "contact.html", "Help/en-GB/contact_us.v2.html"}) {
    EXPECT_TRUE(BuildSettings::IsShippedPage(page)) << page;
  }
  // Each of these breaks the form in its own way: an empty path or part, another ending, a leading
  // slash, a "." or ".." part, a space, a scheme, a query or a backslash. A path that climbs out
  // halfway, as Help/../../x.html does, is refused like one that starts with "..".
  for (const char* other : {"", "Help/contact.txt", "/etc/passwd.html", "../contact.html", "Help/../../x.html",
                            "Help//contact.html", "./contact.html", "Help/a b.html", "file:///etc/x.html",
                            "Help/contact.html?x=1", "Help\\contact.html"}) {
    EXPECT_FALSE(BuildSettings::IsShippedPage(other)) << other;
  }
}

TEST(BuildSettingsTest, AValueOutOfItsFormIsNamedAndReadAsEmpty) {
  // The contact address is a web one with a query, so the other accepted kind is covered beside
  // the shipped page.
  const json valid = {{"adsSdkKey", std::string(86, 'k')},
                      {"interstitialAdUnitId", "0123456789abcdef"},
                      {"footerBannerAdUnitId", "00112233445566ff"},
                      {"rewardedAdUnitId", "fedcba9876543210"},
                      {"attributionAppToken", "abc123def456"},
                      {"contactUrl", "https://example.com/contact?from=game"}};
  struct Case {
    const char* key;
    json value;  // null: the key is left out
    const char* expectedText;
  };
  const Case cases[] = {
      {"adsSdkKey", std::string(85, 'k'), "86 letters"},
      {"adsSdkKey", std::string(85, 'k') + "!", "86 letters"},
      {"interstitialAdUnitId", "0123456789ABCDEF", "interstitial ads are switched off"},
      {"footerBannerAdUnitId", "0011223344", "the banner is switched off"},
      {"rewardedAdUnitId", 1234567890123456, "rewarded ads are switched off"},
      {"rewardedAdUnitId", nullptr, "is missing"},
      {"attributionAppToken", "ABC123DEF456", "12 lowercase letters and digits"},
      {"contactUrl", "http://example.com/contact", "https://"},
      {"contactUrl", "https://", "https://"},
      {"contactUrl", "https://example.com/a b", "https://"},
      {"contactUrl", "javascript:alert(1)", "https://"},
      {"contactUrl", "../../etc/passwd.html", "a page of the assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    json document = valid;
    if (c.value.is_null()) {
      document.erase(c.key);
    } else {
      document[c.key] = c.value;
    }
    const TempDir dir;
    WriteBytes(dir / "build.json", document.dump());
    // Made anew for each row, so the single error counted below belongs to that row.
    const LogRecorder log;
    const BuildSettings settings = BuildSettings::Load(dir / "build.json");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(std::string("\"") + c.key + "\""), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.expectedText), std::string::npos) << log.Errors()[0];
    // The settings are put back under their keys in the file, so one comparison covers all six.
    // With "0011223344" as the banner's id, footerBannerAdUnitId must read "" and the other five
    // must equal those of the valid document.
    const json read = {{"adsSdkKey", settings.AdsSdkKey},
                       {"interstitialAdUnitId", settings.AdUnits.Interstitial},
                       {"footerBannerAdUnitId", settings.AdUnits.FooterBanner},
                       {"rewardedAdUnitId", settings.AdUnits.RewardedAd},
                       {"attributionAppToken", settings.AttributionAppToken},
                       {"contactUrl", settings.ContactUrl}};
    json expected = valid;
    expected[c.key] = "";
    EXPECT_EQ(read, expected) << "only the wrong value is dropped";
  }
}

TEST(BuildSettingsTest, AnUnreadableFileSwitchesEverythingOffWithOneMessage) {
  const TempDir dir;
  // Well-formed JSON with an array at its root, so it is the kind of the root that is refused and
  // not the syntax.
  WriteBytes(dir / "build.json", "[\"not\", \"an object\"]");
  const LogRecorder log;
  const BuildSettings settings = BuildSettings::Load(dir / "build.json");
  // One message for the whole file, not one for each key that could not be read.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("is not a JSON object"), std::string::npos);
  EXPECT_TRUE(settings.AdsSdkKey.empty() && settings.AdUnits.Interstitial.empty() && settings.ContactUrl.empty());
}

}  // namespace
