/*
 * Drives a QuillButton through simulated time and checks which clicks it lets through, when a hold
 * counts as a long press and which sounds it plays. MakeButton attaches listeners that append the
 * current time to two lists, and the tests compare those lists with what they raised. Input
 * arrives either as a raw click invoked directly on the base button, or as a simulated pointer
 * going through the event system. A test stores the result of MakeButton in the button field
 * before raising input, because the raw click helper and the click listener read that field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/SoundManager.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;
using Quillbox::UserInterfaces::QuillButton;
using Sensitivity = QuillButton::Sensitivity;
using PressTime = QuillButton::PressTime;

// A 200x100 button at the centre of a code-built canvas, recording the times of its events.
class QuillButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }

  QuillButton* MakeButton(bool withOwnTrigger = false) {
    Image* image = UiScene::MakeWith<Image>("Button", canvas->gameObject(), {200, 100});
    // Added ahead of the button, so the button finds a trigger already on its object when it
    // starts.
    if (withOwnTrigger) image->gameObject().AddComponent<EventTrigger>();
    QuillButton* button = image->gameObject().AddComponent<QuillButton>();
    button->OnClick().AddListener([this](QuillButton* b) {
      // The field is spelled with this-> because the local variable of the same name hides it. It
      // is read when the click comes, by which time the test has assigned it.
      EXPECT_EQ(b, this->button);
      clicks.push_back(Time::time());
    });
    button->OnPressed().AddListener([this](QuillButton*) { presses.push_back(Time::time()); });
    test.RunFrames(1);  // Start builds the click filter and the press detection
    return button;
  }
  // A raw click of the base button, as a tap on it would raise.
  void RawClickAfter(float seconds) {
    test.RunSeconds(seconds);
    button->clicked().Invoke();
  }
  void Press(glm::vec2 at = UiScene::ScreenOf({0, 0})) {
    test.PointerMove(at);
    test.PointerDown(at);
    test.RunFrames(1);
  }
  void Release() {
    test.PointerUp();
    test.RunFrames(1);
  }

  // Declared first because members are initialised in order, and the canvas and event system below
  // are created inside this runtime.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = UiScene::MakeCanvas();
  EventSystem* eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  QuillButton* button = nullptr;
  std::vector<float> clicks;
  std::vector<float> presses;
};

// A window opens with a click that passes, and swallowed clicks do not extend it. The Dull row
// shows this: its raw clicks fall at 0, 0.6, 0.9 and 1.4 s; 0.6 is inside the first 0.8 s window,
// 0.9 passes and opens another until 1.7, and 1.4 is swallowed.
TEST_F(QuillButtonTest, ThrottledClicksPassOnlyOncePerWindow) {
  struct Case {
    Sensitivity sensitivity;
    float throttle;           // the table's window; Once's is never read
    std::vector<float> gaps;  // seconds before each raw click
    std::vector<int> passed;  // indices of the clicks that come through
  };
  const std::vector<Case> cases{
      {Sensitivity::Normal, 0.5f, {0.0f, 0.3f, 0.3f}, {0, 2}},
      {Sensitivity::Sensitive, 0.25f, {0.0f, 0.2f, 0.1f}, {0, 2}},
      {Sensitivity::Dull, 0.8f, {0.0f, 0.6f, 0.3f, 0.5f}, {0, 2}},
      {Sensitivity::Once, 1000.0f, {0.0f, 1.0f, 2.0f}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sensitivity));
    ASSERT_TRUE(QuillButton::ThrottleSeconds.contains(c.sensitivity));
    EXPECT_EQ(QuillButton::ThrottleSeconds.at(c.sensitivity), c.throttle);
    // Each case gets a new button, so no throttle window carries over from the case before.
    button = MakeButton();
    button->SetClickSensitivity(c.sensitivity);
    clicks.clear();
    std::vector<float> raised;
    for (float gap : c.gaps) {
      RawClickAfter(gap);
      raised.push_back(Time::time());
    }
    std::vector<float> expected;
    for (int i : c.passed) expected.push_back(raised[static_cast<size_t>(i)]);
    // Exact comparison of floats works here because the listener and the loop read the same clock
    // with no frame run in between.
    EXPECT_EQ(clicks, expected);
  }
}

TEST_F(QuillButtonTest, SettingTheSensitivityAgainLetsOneMoreClickThrough) {
  button = MakeButton();
  button->SetClickSensitivity(Sensitivity::Once);
  RawClickAfter(0.0f);
  RawClickAfter(1.0f);
  EXPECT_EQ(clicks.size(), 1u);
  // Setting the value it already has still resets the filter, so the click 0.1 s later passes and
  // the one after it is swallowed again.
  button->SetClickSensitivity(Sensitivity::Once);
  RawClickAfter(0.1f);
  RawClickAfter(1.0f);
  EXPECT_EQ(clicks.size(), 2u);
  button->SetClickSensitivity(Sensitivity::Normal);
  RawClickAfter(0.0f);  // a fresh throttle window starts with this click
  RawClickAfter(0.6f);
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(QuillButtonTest, ATapOnTheButtonClicksAndANotInteractableOneDoesNot) {
  button = MakeButton();
  Press();
  Release();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(presses.empty());
  button->SetInteractable(false);
  // Waits out the throttle window of the first tap, so a missing click can be put down to the
  // button not being interactable.
  test.RunSeconds(1.0f);
  Press();
  Release();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(QuillButtonTest, HoldingForThePressTimeRaisesOneLongPress) {
  button = MakeButton();
  Press();
  const float downAt = Time::time();
  // Stops just short of the normal press time of 2 s; the 0.2 s run below then crosses it.
  test.RunSeconds(1.9f);
  EXPECT_TRUE(presses.empty());
  EXPECT_FALSE(button->IsPressed());
  test.RunSeconds(0.2f);
  ASSERT_EQ(presses.size(), 1u);
  // The tolerance leaves room for the press being noticed up to a frame late.
  EXPECT_NEAR(presses[0] - downAt, 2.0f, 0.03f);
  EXPECT_TRUE(button->IsPressed());
  test.RunSeconds(3.0f);
  EXPECT_EQ(presses.size(), 1u) << "held on, it is not raised again";
  Release();
  EXPECT_EQ(clicks.size(), 1u) << "the release on the button still clicks";
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(QuillButtonTest, PreventOnClickAfterPressSwallowsTheReleaseClickOnly) {
  button = MakeButton();
  button->PreventOnClickAfterPress = true;
  Press();
  test.RunSeconds(2.1f);
  Release();
  EXPECT_EQ(presses.size(), 1u);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(button->IsPressed());
  test.RunSeconds(0.5f);  // the swallowed click opened a throttle window
  Press();
  Release();
  EXPECT_EQ(clicks.size(), 1u) << "a plain tap afterwards clicks";
}

TEST_F(QuillButtonTest, LeavingTheButtonBeforeThePressTimeCancelsTheLongPress) {
  button = MakeButton();
  Press();
  test.RunSeconds(1.0f);
  // 300 units from the centre is well off the button, which reaches 50 units up and down. The
  // pointer stays down for 4 s in all, so time alone would have been enough for a long press.
  test.PointerMove(UiScene::ScreenOf({0, 300}));
  test.RunSeconds(3.0f);
  EXPECT_TRUE(presses.empty());
  Release();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(QuillButtonTest, PressSpanTakesOnlyTheDefinedTimes) {
  button = MakeButton();
  EXPECT_EQ(button->PressSpan(), PressTime::Normal);
  // 1500 matches none of the enum's values, so the setter ignores it and the former span stays.
  button->SetPressSpan(static_cast<PressTime>(1500));
  EXPECT_EQ(button->PressSpan(), PressTime::Normal);
  button->SetPressSpan(PressTime::Short);
  EXPECT_EQ(button->PressSpan(), PressTime::Short);
  Press();
  // A press within 1.1 s proves the short span is in use, since the normal one needs 2 s.
  test.RunSeconds(1.1f);
  EXPECT_EQ(presses.size(), 1u);
}

TEST_F(QuillButtonTest, AButtonWithItsOwnEventTriggerHasNoLongPress) {
  button = MakeButton(true);
  EXPECT_EQ(button->gameObject().GetComponents<EventTrigger>().size(), 1u);
  Press();
  test.RunSeconds(4.0f);
  EXPECT_TRUE(presses.empty());
  Release();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(QuillButtonTest, TextIsTheFirstCaptionBelowTheButton) {
  button = MakeButton();
  Text* caption = UiScene::MakeWith<Text>("Caption", button->gameObject(), {200, 100});
  UiScene::MakeWith<Text>("Inner", caption->gameObject(), {200, 100});
  EXPECT_EQ(button->Text(), caption);
}

TEST_F(QuillButtonTest, EachEventPlaysItsOwnSoundAndAnEmptyOnePlaysNothing) {
  const std::string sound = "DM-CGS-01";  // a 0.07 s click, so it is checked in the frame it starts
  button = MakeButton();
  Press();
  test.RunSeconds(2.1f);
  Release();
  EXPECT_EQ(presses.size(), 1u);
  EXPECT_EQ(clicks.size(), 1u);
  // Searches the scene instead of calling Instance(), to show that the long press and the click
  // above did not bring a manager into being.
  EXPECT_EQ(FindObjectOfType<SoundManager>(), nullptr) << "nothing was played";

  button->PressSound = sound;
  Press();
  // Stops in the frame the second long press arrives, while its short sound can still be heard.
  ASSERT_TRUE(test.RunUntil([&] { return presses.size() == 2; }, 3.0f));
  EXPECT_TRUE(SoundManager::Instance().IsPlaying(SoundKind::Se, sound));
  // Lets the press sound run out, so that it cannot be mistaken for a sound of the click that
  // follows.
  test.RunSeconds(0.2f);
  Release();
  EXPECT_FALSE(SoundManager::Instance().IsPlaying(SoundKind::Se, "")) << "the click is silent";

  button->ClickSound = sound;
  test.RunSeconds(0.5f);
  Press();
  Release();
  EXPECT_EQ(clicks.size(), 3u);
  EXPECT_TRUE(SoundManager::Instance().IsPlaying(SoundKind::Se, sound));
}

}  // namespace
