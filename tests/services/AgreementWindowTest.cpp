/*
 * Plays the consent window through taps and checks, step by step, the two boxes, whether OK can be
 * pressed and what has reached the stored preferences. Open hands over a window that has already
 * faded in, the lookups below it reach the controls by path, and Reopen loads the preferences
 * again so that only what was written is seen. The continuation given to each window counts its
 * calls in oks, which shows both whether it ran and when. Fades advance as a test runs frames or
 * seconds, so the length of a run before an expectation matters.
 */
#include <gtest/gtest.h>

#include "WindowScenario.h"
#include "game_common/GameData.h"
#include "platform/core/Objects.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "services/AgreementWindow.h"
#include "services/CommonTextWindow.h"
#include "ui_toolkit/QuillButton.h"

namespace {

using App::Agreements::AgreementWindow;
using App::Libs::GameData;
using Quillbox::UserInterfaces::QuillButton;

class AgreementWindowTest : public ::testing::Test {
 protected:
  // Made, shown and faded in, with the continuation counting its calls.
  AgreementWindow* Open() {
    AgreementWindow* window = AgreementWindow::Create(ui.root, [this] { ++oks; });
    window->Show();
    // Long enough for the fade-in: the first test finds the group interactive after the same 0.35
    // s.
    ui.test.RunSeconds(0.35f);
    return window;
  }
  static Toggle* Box(AgreementWindow* window, const char* row, const char* box) {
    // The path has to exist, as the result of Find is used at once. A row of "TermsRow" and a box
    // of "TermsCheck" look up Panel/TermsRow/TermsCheck.
    return window->transform().Find(std::string("Panel/") + row + "/" + box)->gameObject().GetComponent<Toggle>();
  }
  static Toggle* Privacy(AgreementWindow* w) { return Box(w, "PrivacyRow", "PrivacyCheck"); }
  static Toggle* Terms(AgreementWindow* w) { return Box(w, "TermsRow", "TermsCheck"); }
  static QuillButton* Ok(AgreementWindow* w) {
    return w->transform().Find("Panel/OkButton")->gameObject().GetComponent<QuillButton>();
  }
  // What a restart would read.
  void Reopen() { PlayerPrefs::Open(ui.test.dataDirectory()); }

  WindowScenario ui;
  int oks = 0;
};

TEST_F(AgreementWindowTest, AFirstLaunchAsksForBothAndASecondLaunchFindsThemGiven) {
  EXPECT_FALSE(AgreementWindow::IsUserConfirmAll());
  AgreementWindow* window = AgreementWindow::Create(ui.root, [this] { ++oks; });
  // A frame passes before the look, so the zero alpha is a state that lasts until Show and not
  // just the value at creation.
  ui.test.RunFrames(1);
  auto* group = window->gameObject().GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "invisible until shown";
  EXPECT_FALSE(group->interactable());
  window->Show();
  ui.test.RunSeconds(0.35f);
  EXPECT_TRUE(group->interactable());
  EXPECT_FALSE(Privacy(window)->isOn());
  EXPECT_FALSE(Terms(window)->isOn());
  EXPECT_FALSE(Ok(window)->IsInteractable());

  ui.Tap(Privacy(window)->transform());
  EXPECT_FALSE(Ok(window)->IsInteractable()) << "one box is not enough";
  ui.Tap(Terms(window)->transform());
  EXPECT_TRUE(Ok(window)->IsInteractable());
  // The window is destroyed when it closes. The reference then tests false, where the raw pointer
  // would be left dangling.
  const Ref<AgreementWindow> kept(window);
  ui.Tap(Ok(window)->transform());
  EXPECT_EQ(oks, 0) << "called once the window has faded out";
  ui.test.RunSeconds(0.35f);
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(kept);

  // From here the test plays a second launch: the boxes can be on only because the first window's
  // answers were written.
  Reopen();
  EXPECT_TRUE(AgreementWindow::IsUserConfirmAll());
  AgreementWindow* second = Open();
  EXPECT_TRUE(Privacy(second)->isOn());
  EXPECT_TRUE(Terms(second)->isOn());
  EXPECT_TRUE(Ok(second)->IsInteractable());
  // The text after << is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ui.test.errors().empty()) << ui.test.errors().front();
}

// A canvas group that is not interactive blocks the buttons under it: OK tapped while the window
// fades in is never heard, though both answers are given.
TEST_F(AgreementWindowTest, OkTappedWhileTheWindowFadesInDoesNothing) {
  // Both answers are given before Create, so OK has what it needs from the start and only the fade
  // can stop the tap.
  GameData::SetIsConfirmedPrivacyPolicy(true);
  GameData::SetIsConfirmedTermsOfService(true);
  const Ref<AgreementWindow> window(AgreementWindow::Create(ui.root, [this] { ++oks; }));
  window->Show();
  ui.test.RunFrames(2);
  ui.Tap(Ok(window.get())->transform());
  // Longer than the rest of the fade-in and a fade-out together, so a tap that was merely delayed
  // would have closed the window by now.
  ui.test.RunSeconds(0.6f);
  ASSERT_TRUE(window) << "still open";
  EXPECT_EQ(oks, 0);
  EXPECT_TRUE(WindowScenario::ClickStarts().empty());
  EXPECT_FLOAT_EQ(window->gameObject().GetComponent<CanvasGroup>()->alpha(), 1.0f);
  ui.Tap(Ok(window.get())->transform());
  ui.test.RunSeconds(0.35f);
  EXPECT_EQ(oks, 1) << "once fully in, OK closes it";
  EXPECT_FALSE(window);
}

// The privacy answer is on disk the moment it changes; the terms answer waits for OK.
TEST_F(AgreementWindowTest, ThePrivacyAnswerIsStoredWithoutOkAndTheTermsAnswerIsNot) {
  AgreementWindow* window = Open();
  ui.Tap(Privacy(window)->transform());
  ui.Tap(Terms(window)->transform());
  // OK has not been tapped, so whatever is found now was written by the boxes themselves.
  Reopen();
  EXPECT_TRUE(GameData::IsConfirmedPrivacyPolicy());
  EXPECT_FALSE(GameData::IsConfirmedTermsOfService());
  EXPECT_FALSE(AgreementWindow::IsUserConfirmAll());

  ui.Tap(Privacy(window)->transform());
  EXPECT_FALSE(Ok(window)->IsInteractable());
  Reopen();
  EXPECT_FALSE(GameData::IsConfirmedPrivacyPolicy()) << "unchecking is stored at once too";
  // The key is still there, so the "no" was written as a value and not by removing the entry.
  EXPECT_TRUE(PlayerPrefs::HasKey(GameData::PrivacyPolicyConfirmation));
}

TEST_F(AgreementWindowTest, AValueChangeThatChangesNothingPlaysNoSoundAndStoresNothing) {
  AgreementWindow* window = Open();
  // The handlers are called directly with false, which both boxes already hold on a first launch.
  // Looking for the keys proves that nothing was written, which reading the answers could not:
  // they are false either way.
  window->OnCheckPrivacyPolicy(false);
  window->OnCheckTermOfService(false);
  EXPECT_TRUE(WindowScenario::ClickStarts().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(GameData::PrivacyPolicyConfirmation));
  EXPECT_FALSE(PlayerPrefs::HasKey(GameData::TermsOfServiceConfirmation));
  window->OnCheckPrivacyPolicy(true);
  EXPECT_EQ(WindowScenario::ClickStarts().size(), 1u) << "a real change clicks";
}

TEST_F(AgreementWindowTest, ADocumentOpensOverTheConsentWindowWhichIsUnchangedWhenItCloses) {
  AgreementWindow* window = Open();
  ui.Tap(Privacy(window)->transform());
  ui.Tap(window->transform().Find("Panel/TermsRow/TermsButton")->gameObject().transform());
  auto* text = FindObjectOfType<App::Scripts::Libs::CommonTextWindow>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Title(), "Agreement");
  EXPECT_EQ(ui.root->GetChild(ui.root->childCount() - 1), &text->transform());
  // The document has to be fully in before the tap, since it drops one that comes during its
  // fade-in.
  ui.test.RunSeconds(0.35f);
  ui.TapAt({270, 480});
  ui.test.RunSeconds(0.35f);
  EXPECT_EQ(FindObjectOfType<App::Scripts::Libs::CommonTextWindow>(), nullptr);
  // The tap that closed the document went no further: the boxes stand as they were, and OK was not
  // heard.
  EXPECT_TRUE(Privacy(window)->isOn());
  EXPECT_FALSE(Terms(window)->isOn());
  EXPECT_TRUE(window->gameObject().GetComponent<CanvasGroup>()->interactable());
  EXPECT_EQ(oks, 0);
}

}  // namespace
