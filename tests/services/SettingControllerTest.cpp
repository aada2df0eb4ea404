/*
 * Runs the settings screen on a bare canvas and checks its switches, its closing, its document
 * windows and its contact page. Most tests store a sound or vibration state, create the screen,
 * wait out its fade-in, act by tapping or by calling a handler, and then compare the slider, the
 * live setting and the stored one. Timing matters throughout: the screen takes no input while it
 * fades in, and it reports its closing only once it has faded out. Sound, vibration, the URL
 * spawner and the PATH variable are shared by the process, so tests set the state they rely on
 * first and put the spawner and PATH back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WindowScenario.h"
#include "platform/assets/AssetFolder.h"
#include "platform/prefs/LogRecorder.h"
#include "services/AssetsCopy.h"
#include "foundation/MasterVolume.h"
#include "game_common/GameData.h"
#include "game_common/Vibration.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/CommonTextWindow.h"
#include "services/SettingController.h"

namespace {

using App::Libs::GameData;
using App::Libs::Vibration;
using App::Scripts::Libs::CommonTextWindow;
using App::Settings::SettingController;
using Quillbase::Sounds::MasterVolume;
using Quillbase::Sounds::SoundManager;

class SettingControllerTest : public ::testing::Test {
 protected:
  // Opens the screen and waits until it takes input.
  SettingController* Open() {
    // The callback counts into the fixture, so a test can tell one close from two. The 0.3 seconds
    // outlast the fade-in, which is over after about 0.25.
    SettingController* screen = SettingController::Create([this] { ++closes; }, ui.root);
    ui.test.RunSeconds(0.3f);
    return screen;
  }
  Slider* Switch(SettingController* screen, const std::string& row, const std::string& name) {
    // Nothing is checked for null here, so the row and switch names must exist in the screen's
    // template.
    return screen->transform().Find("Panel/" + row + "/" + name)->gameObject().GetComponent<Slider>();
  }
  WindowScenario ui;
  int closes = 0;
};

TEST_F(SettingControllerTest, OpeningShowsTheStoredSwitchesAndNeitherPlaysNorChangesAnything) {
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    // Mute is the opposite of the stored switch, so sound that is on means Mute(false).
    SoundManager::Instance().Mute(!stored);
    Vibration::Enable(stored);
    SettingController* screen = SettingController::Create(nullptr, ui.root);
    ui.test.RunFrames(1);
    auto* group = screen->gameObject().GetComponent<CanvasGroup>();
    // After a single frame the fade has only begun, and the group must still refuse input.
    EXPECT_FALSE(group->interactable()) << "fading in";
    ui.test.RunSeconds(0.25f);
    EXPECT_TRUE(group->interactable());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(Switch(screen, "SoundRow", "SoundSwitch")->value(), stored ? 1.0f : 0.0f);
    EXPECT_EQ(Switch(screen, "VibrationRow", "VibrationSwitch")->value(), stored ? 1.0f : 0.0f);
    // Setting the sliders to the stored values must not run their change handlers, which would
    // play a click or write the settings.
    EXPECT_TRUE(WindowScenario::ClickStarts().empty());
    EXPECT_EQ(MasterVolume::Load().Mute(), !stored);
    EXPECT_EQ(Vibration::IsEnabled(), stored);
    Destroy(&screen->gameObject());
    // The extra frame lets the destroyed screen go before the next round opens another.
    ui.test.RunFrames(1);
  }
}

// Sound is on only at 1, vibration off only at 0; both are on disk at once.
TEST_F(SettingControllerTest, TheSwitchesActAtOnceAndAreStored) {
  SettingController* screen = Open();
  struct Case {
    float value;
    bool muted;
    bool vibrating;
  };
  // The value 0.5 tells the two rules apart: it is not 1, so sound is muted, and it is not 0, so
  // vibration is on.
  for (const Case c : {Case{0.0f, true, false}, Case{0.5f, true, true}, Case{1.0f, false, true}}) {
    SCOPED_TRACE(c.value);
    screen->OnSoundSettingChanged(c.value);
    screen->OnVibrationSettingChanged(c.value);
    EXPECT_EQ(SoundManager::Instance().MasterVolume().Mute(), c.muted);
    EXPECT_EQ(Vibration::IsEnabled(), c.vibrating);
    // Opening the preferences again from the data directory replaces what is in memory, so the
    // checks below see only what was written to disk.
    PlayerPrefs::Open(ui.test.dataDirectory());  // what a restart would read
    EXPECT_EQ(MasterVolume::Load().Mute(), c.muted);
    EXPECT_EQ(GameData::IsVibrationOn(), c.vibrating);
  }
}

TEST_F(SettingControllerTest, TappingTheLeftOfTheSoundSwitchMutesAndTheClickFollowsTheNewState) {
  SoundManager::Instance().Mute(false);
  SettingController* screen = Open();
  Slider* sound = Switch(screen, "SoundRow", "SoundSwitch");
  const auto corners = sound->GetComponent<RectTransform>()->GetWorldCorners();
  // Corners 0 and 1 are the two ends of the left edge, so this point lies 10 units inside that
  // edge at half height.
  ui.TapAt({corners[0].x + 10.0f, (corners[0].y + corners[1].y) * 0.5f});
  EXPECT_EQ(sound->value(), 0.0f);
  EXPECT_TRUE(SoundManager::Instance().MasterVolume().Mute());
  EXPECT_EQ(WindowScenario::ClickStarts().size(), 1u);
  // The click still starts, but its channel must be silent, which holds only if the mute is
  // applied before the click plays.
  for (const auto& channel : SoundManager::Instance().GetChannels()) {
    if (channel->EntityId() == App::Libs::SoundIds::UIClick) {
      EXPECT_EQ(channel->Volume(), 0.0f) << "after the mute";
    }
  }
}

// Sound and vibration, each from on and from off: a tap on any part of the switch flips it.
TEST_F(SettingControllerTest, ATapOnAnyPartOfASwitchFlipsIt) {
  // Near and far are measured from the knob, so they swap sides with the state of the switch.
  enum class Part { Knob, NearEnd, Middle, FarEnd };
  struct Row {
    const char* row;
    const char* name;
    // Reads the setting itself, so a slider that moved without changing anything would be caught.
    std::function<bool()> on;
  };
  const Row rows[] = {{"SoundRow", "SoundSwitch", [] { return !SoundManager::Instance().MasterVolume().Mute(); }},
                      {"VibrationRow", "VibrationSwitch", [] { return Vibration::IsEnabled(); }}};
  for (const Row& row : rows) {
    // Two rows, two starting states and four parts make 16 taps, each on a freshly opened screen.
    for (const bool wasOn : {true, false}) {
      for (const Part part : {Part::Knob, Part::NearEnd, Part::Middle, Part::FarEnd}) {
        SCOPED_TRACE(std::string(row.name) + (wasOn ? " on, part " : " off, part ") + std::to_string(static_cast<int>(part)));
        // Stored before Open, since the screen takes its slider positions from the settings when
        // it is created.
        SoundManager::Instance().Mute(!wasOn);
        Vibration::Enable(wasOn);
        SettingController* screen = Open();
        const Transform& track = Switch(screen, row.row, row.name)->transform();
        const auto corners = track.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
        const float left = corners[0].x, right = corners[2].x, y = (corners[0].y + corners[2].y) * 0.5f;
        // The knob rests at the right when on and at the left when off. On a track from 100 to 160
        // that is on, the near end is 158 and the far end 104; when off they are 102 and 156.
        const float knobEnd = wasOn ? right - 2.0f : left + 2.0f, farEnd = wasOn ? left + 4.0f : right - 4.0f;
        const glm::vec2 at = part == Part::Knob      ? WindowScenario::MiddleOf(*track.Find("HandleArea/Handle"))
                             : part == Part::NearEnd ? glm::vec2(knobEnd, y)
                             : part == Part::Middle  ? glm::vec2((left + right) * 0.5f, y)
                                                     : glm::vec2(farEnd, y);
        ui.TapAt(at);
        EXPECT_EQ(Switch(screen, row.row, row.name)->value(), wasOn ? 0.0f : 1.0f);
        EXPECT_EQ(row.on(), !wasOn);
        Destroy(&screen->gameObject());
        ui.test.RunFrames(1);
      }
    }
  }
}

TEST_F(SettingControllerTest, DraggingTheKnobAcrossStillSwitches) {
  SoundManager::Instance().Mute(false);
  SettingController* screen = Open();
  const Transform& track = Switch(screen, "SoundRow", "SoundSwitch")->transform();
  const auto corners = track.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
  // From the knob at the right end to the left edge, so the drag passes the whole track and ends
  // at 0.
  ui.Drag(WindowScenario::MiddleOf(*track.Find("HandleArea/Handle")), {corners[0].x, corners[0].y + 10.0f});
  EXPECT_EQ(Switch(screen, "SoundRow", "SoundSwitch")->value(), 0.0f);
  EXPECT_TRUE(SoundManager::Instance().MasterVolume().Mute());
}

TEST_F(SettingControllerTest, ATapOutsideClicksOnceAndClosesOnceAfterTheFade) {
  // The reference turns false once the screen is destroyed, so it can be tested after the close
  // without touching a dead object.
  const Ref<SettingController> screen(Open());
  ui.TapAt({270, 40});
  // Kept to compare with the list at the end, where a second click would add an entry.
  const std::vector<float> click = WindowScenario::ClickStarts();
  EXPECT_EQ(click.size(), 1u);
  ui.TapAt({270, 40});  // while it fades out
  // The tap only begins the fade. The callback has to wait for its end, and the second tap must
  // not bring it forward or repeat it.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(screen);
  ui.test.RunSeconds(0.25f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(screen);
  EXPECT_EQ(WindowScenario::ClickStarts(), click) << "the second tap played nothing";
}

// The backdrop is no button, so the screen's own check, not the canvas group, drops the tap.
TEST_F(SettingControllerTest, ATapOutsideWhileTheScreenFadesInIsIgnored) {
  // Created directly, because Open would wait until the fade-in is over.
  const Ref<SettingController> screen(SettingController::Create([this] { ++closes; }, ui.root));
  ui.test.RunFrames(1);
  ui.TapAt({270, 40});
  // Long enough for the fade-in and a full fade-out, so a tap that was merely put off would have
  // closed the screen by now.
  ui.test.RunSeconds(0.5f);
  EXPECT_TRUE(screen);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(WindowScenario::ClickStarts().empty());
  ui.TapAt({270, 40});
  ui.test.RunSeconds(0.25f);
  EXPECT_EQ(closes, 1) << "once open, a tap outside closes it";
}

TEST_F(SettingControllerTest, ATapOnThePanelKeepsTheScreenOpen) {
  const Ref<SettingController> screen(Open());
  ui.TapAt({270, 700});
  // Longer than the fade-out, so a close started by mistake would be finished and noticed here.
  ui.test.RunSeconds(0.5f);
  EXPECT_TRUE(screen);
  EXPECT_EQ(closes, 0);
}

TEST_F(SettingControllerTest, TheDocumentButtonsLayTheirTextWindowOverTheOpenScreen) {
  struct Case {
    const char* button;
    const char* title;
    const char* document;
  };
  for (const Case c : {Case{"PrivacyButton", "Privacy Policy", "Text/privacy_policy"},
                       Case{"AgreementButton", "Agreement", "Text/agreement_appstore"}}) {
    SCOPED_TRACE(c.button);
    const Ref<SettingController> screen(Open());
    ui.Tap(*screen->transform().Find(std::string("Panel/") + c.button));
    auto* window = FindObjectOfType<CommonTextWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), c.title);
    // Loaded separately from the assets, so the window's text is compared with the document
    // itself.
    const auto document = Resources::Load<TextAsset>(c.document);
    ASSERT_TRUE(document);
    EXPECT_EQ(window->transform().Find("Window/Viewport/Content")->gameObject().GetComponent<RichText>()->text(),
              document->text());
    // The window is a sibling of the screen and not its child. As the last child of the root it is
    // drawn on top.
    EXPECT_EQ(window->transform().parent(), ui.root);
    EXPECT_EQ(ui.root->GetChild(ui.root->childCount() - 1), &window->transform()) << "over the screen";
    EXPECT_TRUE(screen);
    // The window does not go away with the screen, so it is destroyed as well; otherwise the
    // search in the next round could find the old one.
    Destroy(&window->gameObject());
    Destroy(&screen->gameObject());
    ui.test.RunFrames(1);
  }
  EXPECT_TRUE(ui.test.errors().empty()) << ui.test.errors().front();
}

// The contact page is the help page shipped with the game, opened from the assets as the one
// local page allowed; beside it only https addresses open, and never through a shell.
TEST_F(SettingControllerTest, TheContactPageOpensTheShippedHelpPageOrAnHttpsAddressAndNothingElse) {
  std::vector<std::vector<std::string>> started;
  // Records the command instead of starting it and reports success, so no browser opens during the
  // test. It writes to a local list, so the previous spawner must be back before the test returns.
  const UrlOpener::Spawner previous = UrlOpener::SetSpawner([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  SettingController* screen = Open();
  const LogRecorder log;
  screen->OpenContactUrl(nullptr);  // the build settings' address
  const std::string helpPage = std::string("file://") + NOZZLE_ASSETS_DIR + "/Help/contact.html";
  ASSERT_EQ(started.size(), 1u);
  // The address is a separate argument of its own, so nothing in it is split or interpreted on the
  // way to the program.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", helpPage}));
  ASSERT_FALSE(log.Infos().empty());
  EXPECT_NE(log.Infos().back().find(helpPage), std::string::npos) << "the address opened is logged";
  EXPECT_TRUE(SettingController::OpenContactPage("https://nozzledash.example.com/contact"));
  EXPECT_EQ(started.back()[1], "https://nozzledash.example.com/contact");

  // Covers plain http, local files other than the help page, a page of the same name in another
  // folder, a script address, an address with shell characters, a page that does not exist and a
  // path leading out of its folder.
  for (const char* refused : {"http://nozzledash.example.com/contact", "file:///etc/passwd",
                              "file:///etc/Help/contact.html", "javascript:alert(1)", "https://example.com/a;rm -rf ~",
                              "Help/missing.html", "../Text/privacy_policy.txt", ""}) {
    SCOPED_TRACE(refused);
    const size_t errors = ui.test.errors().size();
    EXPECT_FALSE(SettingController::OpenContactPage(refused));
    // Exactly one more error for each address, so a refusal is neither silent nor reported twice.
    EXPECT_EQ(ui.test.errors().size(), errors + 1) << "the refusal is logged";
  }
  // Still the two starts from above, so none of the refused addresses reached the spawner.
  EXPECT_EQ(started.size(), 2u);
  UrlOpener::SetSpawner(previous);
}

// With no browser to start (xdg-open giving up, as it does without one, or missing) the screen says so.
TEST_F(SettingControllerTest, WhenNoBrowserCanBeStartedTheScreenSaysSo) {
  const AssetFolder bin;
  bin.Write("xdg-open", "#!/bin/sh\nexit 3\n");
  // The file has to be executable, or the first round would fail to start it instead of seeing it
  // give up.
  std::filesystem::permissions(bin.root() + "/xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string at once, because the pointer from getenv may no longer be valid after
  // setenv.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", bin.root().c_str(), 1);  // nothing else to find
  for (const char* why : {"xdg-open gives up", "there is no xdg-open"}) {
    SCOPED_TRACE(why);
    SettingController* screen = Open();
    const Transform* notice = screen->transform().Find("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->gameObject().activeSelf());
    screen->OpenContactUrl(nullptr);
    // The program runs as a separate process and its failure may arrive some frames later, so the
    // notice is awaited for up to 5 seconds.
    EXPECT_TRUE(ui.test.RunUntil([&] { return notice->gameObject().activeSelf(); }, 5.0f));
    EXPECT_EQ(notice->Find("Label")->gameObject().GetComponent<Text>()->text(), SettingController::NoBrowserNotice);
    Destroy(&screen->gameObject());
    ui.test.RunFrames(1);
    // Prepares the second round, in which the program is missing. Removing it again after that
    // round does no harm, as a missing file only makes the call return false.
    std::filesystem::remove(bin.root() + "/xdg-open");
  }
  setenv("PATH", path.c_str(), 1);
}

TEST(SettingScreenTemplateTest, AMissingTemplateIsNamedAndNothingIsLeftBehind) {
  // Works on a copy, so the template can be deleted without touching the game's own assets.
  const AssetsCopy assets;
  std::filesystem::remove(assets / "Prefabs/UI/SettingScreen.json");
  WindowScenario ui(assets.root());
  EXPECT_EQ(SettingController::Create(nullptr, ui.root), nullptr);
  // Stops the test unless there is exactly one error, since the next line reads the first entry.
  ASSERT_EQ(ui.test.errors().size(), 1u);
  EXPECT_NE(ui.test.errors()[0].find("Prefabs/UI/SettingScreen"), std::string::npos) << ui.test.errors()[0];
  // A failed creation must not leave a half-built object under the canvas.
  EXPECT_EQ(ui.root->childCount(), 0);
}

}  // namespace
