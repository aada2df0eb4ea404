#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/EventSystemManager.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/QuillDialog.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbox::UserInterfaces::EventSystemManager;
using Quillbox::UserInterfaces::QuillButton;
using Quillbox::UserInterfaces::QuillDialog;

// The dialog template over a scene with an event system, recording what it reports.
class QuillDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  void SetUp() override {
    EventSystemManager::Instance().ClearStates();
    GameObject* root = test.Instantiate("Prefabs/UI/Dialog");
    ASSERT_NE(root, nullptr);
    dialog = root->GetComponent<QuillDialog>();
    dialog->OnSelected().Add([this](int result) { events.push_back("selected " + std::to_string(result)); });
    dialog->OnCancel().Add([this] { events.push_back("cancel"); });
    test.RunFrames(1);  // Start wires the buttons
  }
  // A raw click of one of the template's buttons, as a tap on it would raise.
  void Click(const char* button) {
    test.RunSeconds(0.3f);  // past the buttons' click throttle
    dialog->transform().Find(std::string("Panel/") + button)->gameObject().GetComponent<QuillButton>()->clicked().Invoke();
  }
  // A tap on the backdrop, around the panel, through the event system.
  void TapOutside() {
    test.PointerMove({30, 30});
    test.PointerDown({30, 30});
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  EventSystem* eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  QuillDialog* dialog = nullptr;
  std::vector<std::string> events;
};

TEST_F(QuillDialogTest, ButtonsReportTheirResultsAndAStoredValue) {
  Click("Positive");
  dialog->SetResult(3);
  Click("Positive");
  Click("Negative");
  Click("Positive");
  EXPECT_EQ(events, (std::vector<std::string>{"selected -1", "selected 3", "selected -2", "selected -2"}))
      << "the negative button overwrites the stored result";
  EXPECT_TRUE(dialog->IsSelected());
  test.RunFrames(20);
  EXPECT_TRUE(Ref<QuillDialog>(dialog)) << "no button closes the dialog";
}

TEST_F(QuillDialogTest, InputIsOffWhileItFadesInAndOutAndComesBackAfterwards) {
  std::vector<bool> input;  // per frame, from Show until it is gone
  std::vector<float> alpha;
  dialog->Show();
  for (int frame = 0; frame < 30; ++frame) {
    alpha.push_back(dialog->GetCanvasGroup()->alpha());
    input.push_back(eventSystem->enabled());
    test.RunFrames(1);
  }
  // Ten frames of fade-in at 40 fps, then 0.2 s (eight frames) before input comes on.
  EXPECT_FLOAT_EQ(alpha[0], 0.1f);
  EXPECT_FLOAT_EQ(alpha[9], 1.0f);
  EXPECT_LT(alpha[8], 1.0f);
  for (int i = 0; i < 18; ++i) EXPECT_FALSE(input[i]) << "frame " << i;
  EXPECT_TRUE(input[18]);

  dialog->Close();
  dialog->Close();  // a second close starts no second dismissal
  EXPECT_FALSE(eventSystem->enabled());
  const Ref<QuillDialog> held(dialog);
  ASSERT_TRUE(test.RunUntil([&] { return !held; }, 1.0f));
  EXPECT_TRUE(eventSystem->enabled()) << "the state from before Show";
  EXPECT_EQ(EventSystemManager::Instance().depth(), 0u);
}

TEST_F(QuillDialogTest, AClickOutsideCancelsOnlyWhenAllowed) {
  dialog->Show();
  test.RunSeconds(0.6f);
  ASSERT_TRUE(eventSystem->enabled());
  TapOutside();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(dialog->IsSelected());

  dialog->IsCancelable = true;
  TapOutside();
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "selected -3"}));
  EXPECT_EQ(dialog->GetResult(), QuillDialog::Canceled);
  const Ref<QuillDialog> held(dialog);
  ASSERT_TRUE(test.RunUntil([&] { return !held; }, 1.0f)) << "a cancel dismisses the dialog";
  EXPECT_TRUE(eventSystem->enabled());
}

TEST_F(QuillDialogTest, TextsAndContentView) {
  dialog->SetTitle("Quit the stage?");
  dialog->SetPositiveText("QUIT");
  EXPECT_EQ(dialog->Title(), "Quit the stage?");
  EXPECT_EQ(dialog->transform().Find("Panel/Positive/Label")->gameObject().GetComponent<Text>()->text(), "QUIT");

  GameObject* view = GameObject::Create("View");
  view->AddComponent<RectTransform>()->SetSizeDelta({300, 120});
  dialog->AddContentView(*view);
  EXPECT_EQ(view->transform().parent(), &dialog->GetContentView()->transform());
  EXPECT_EQ(dialog->GetContentView()->rect().height, 120.0f);
  EXPECT_EQ(dialog->GetContentView()->rect().width, 400.0f);

  GameObject* bare = GameObject::Create("Bare");
  dialog->AddContentView(*bare);
  EXPECT_EQ(bare->transform().parent(), &dialog->GetContentView()->transform()) << "it stays attached";
  EXPECT_EQ(dialog->GetContentView()->rect().height, 120.0f);
}

TEST_F(QuillDialogTest, CloseWithoutShowPopsNothingItDidNotPush) {
  EventSystemManager::Instance().PushState(true);  // an owner's state below
  EventSystemManager::Instance().OverwriteState(false);
  dialog->Close();  // never shown: nothing to fade, so it goes at once and pops the owner's state
  EXPECT_TRUE(eventSystem->enabled()) << "the owner's saved state came back";
  EXPECT_EQ(EventSystemManager::Instance().depth(), 0u);
  EventSystemManager::Instance().PopState();  // empty: nothing
  EXPECT_TRUE(eventSystem->enabled());
}

}  // namespace
