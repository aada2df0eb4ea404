/*
 * Exercises the window that shows a document: what it says when the document or its own template
 * is missing, how far it scrolls, and which taps close it. Tests that damage assets give the
 * scenario the root of a private copy, and the rest use the scenario's default. A closing tap only
 * starts a fade; the close listeners and the window's destruction come at its end, so the tests
 * run time between the tap and the check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "WindowScenario.h"
#include "services/AssetsCopy.h"
#include "platform/core/Objects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "services/CommonTextWindow.h"

namespace {

using App::Scripts::Libs::CommonTextWindow;

std::string ContentOf(const CommonTextWindow& window) {
  return window.transform().Find("Window/Viewport/Content")->gameObject().GetComponent<RichText>()->text();
}

// The scrolling component sits on the viewport itself, while the text that ContentOf reads is on
// its Content child.
ScrollRect& ScrollOf(const CommonTextWindow& window) {
  return *window.transform().Find("Window/Viewport")->gameObject().GetComponent<ScrollRect>();
}

TEST(CommonTextWindowTest, AMissingOrEmptyDocumentOpensAWindowThatSaysSo) {
  // Declared before the scenario, so it is destroyed after it and the folder outlasts everything
  // that reads from it.
  const AssetsCopy assets;
  // Holds nothing but white space, which counts as empty. Documents are asked for without their
  // extension: "Text/blank" is this file.
  std::ofstream(assets / "Text/blank.txt") << " \n\t\n";
  WindowScenario ui(assets.root());
  for (const char* document : {"Text/no_such_document", "Text/blank"}) {
    SCOPED_TRACE(document);
    // Errors pile up over both rounds, so each round counts from where it began: the first goes
    // from 0 to 1, the second from 1 to 2.
    const size_t errors = ui.test.errors().size();
    CommonTextWindow* window = CommonTextWindow::Create("Privacy Policy", document, ui.root);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "Privacy Policy");
    EXPECT_EQ(ContentOf(*window), CommonTextWindow::MissingDocumentText(document));
    EXPECT_NE(ContentOf(*window).find("missing"), std::string::npos);
    ASSERT_EQ(ui.test.errors().size(), errors + 1);
    EXPECT_NE(ui.test.errors().back().find(document), std::string::npos) << ui.test.errors().back();
  }
}

TEST(CommonTextWindowTest, AMissingTemplateIsNamed) {
  const AssetsCopy assets;
  std::filesystem::remove(assets / "Prefabs/UI/CommonTextWindow.json");
  WindowScenario ui(assets.root());
  // Without its template no window is made at all, so a caller has to expect null here, unlike for
  // a missing document.
  EXPECT_EQ(CommonTextWindow::Create("Agreement", "Text/agreement_appstore", ui.root), nullptr);
  ASSERT_EQ(ui.test.errors().size(), 1u);
  EXPECT_NE(ui.test.errors()[0].find("Prefabs/UI/CommonTextWindow"), std::string::npos) << ui.test.errors()[0];
}

// The policy is longer than the window: drags and the wheel move through it, never past its ends,
// and only a tap closes the window.
TEST(CommonTextWindowTest, ALongDocumentScrollsByDragAndWheelAndATapClosesTheWindowOnce) {
  WindowScenario ui;
  const Ref<CommonTextWindow> window(CommonTextWindow::Create("Privacy Policy", "Text/privacy_policy", ui.root));
  ASSERT_TRUE(window);
  int closes = 0;
  window->OnClose().Add([&] { ++closes; });
  ui.test.RunSeconds(0.4f);
  ScrollRect& scroll = ScrollOf(*window);
  const float end = scroll.maxOffset();
  // The steps below need this room: offsets of 200 and 296 would be cut short in a document that
  // ends sooner.
  ASSERT_GT(end, 600.0f) << "the policy runs well past the window";
  EXPECT_EQ(scroll.verticalOffset(), 0.0f);

  const glm::vec2 middle = WindowScenario::MiddleOf(*window->transform().Find("Window/Viewport"));
  ui.Drag(middle, middle + glm::vec2(0, 200));
  EXPECT_NEAR(scroll.verticalOffset(), 200.0f, 1.0f) << "the text follows the finger up";
  ui.test.PointerMove(middle);
  ui.test.PointerScroll({0, -2});  // toward the user: further down
  ui.test.RunFrames(1);
  // Two wheel steps add 96 to the 200 of the drag, so one step moves the text by 48.
  EXPECT_NEAR(scroll.verticalOffset(), 296.0f, 1.0f);
  ui.test.PointerScroll({0, 50});
  ui.test.RunFrames(1);
  EXPECT_EQ(scroll.verticalOffset(), 0.0f) << "not past the start";
  // Each drag covers 600, so six reach up to 3600 and overshoot the end of a document shorter than
  // that.
  for (int drag = 0; drag < 6; ++drag) ui.Drag(middle - glm::vec2(0, 300), middle + glm::vec2(0, 300));
  EXPECT_FLOAT_EQ(scroll.verticalOffset(), end) << "not past the end";
  // Long enough for a fade-out, so a drag taken for a tap would have destroyed the window by now.
  ui.test.RunSeconds(0.5f);
  EXPECT_TRUE(window) << "drags do not close it";
  EXPECT_TRUE(WindowScenario::ClickStarts().empty());

  ui.Tap(*window->transform().Find("Window/Viewport"));
  ui.Tap(*window->transform().Find("Window/Viewport"));  // while it fades out
  // One click for two taps: the second came while the window was already closing and was dropped.
  EXPECT_EQ(WindowScenario::ClickStarts().size(), 1u);
  EXPECT_EQ(closes, 0);
  ui.test.RunSeconds(0.3f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(window);
  EXPECT_TRUE(ui.test.errors().empty()) << ui.test.errors().front();
}

// The tap that closes the window is a backdrop's, which no canvas group blocks: the window
// itself drops one that comes while it fades in.
TEST(CommonTextWindowTest, ATapWhileTheWindowFadesInIsIgnored) {
  WindowScenario ui;
  const Ref<CommonTextWindow> window(CommonTextWindow::Create("Agreement", "Text/agreement_appstore", ui.root));
  ASSERT_TRUE(window);
  int closes = 0;
  window->OnClose().Add([&] { ++closes; });
  ui.test.RunFrames(1);
  ui.TapAt({270, 480});
  // Covers the rest of the fade-in and a whole fade-out, so a tap that was kept for later would
  // show as a close.
  ui.test.RunSeconds(0.6f);
  EXPECT_TRUE(window);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(WindowScenario::ClickStarts().empty());
  ui.TapAt({270, 480});
  ui.test.RunSeconds(0.35f);
  EXPECT_EQ(closes, 1) << "once in, a tap closes it";
  EXPECT_FALSE(window);
}

}  // namespace
