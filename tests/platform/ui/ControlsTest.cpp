/*
 * Sends pointer input through a headless runtime to a toggle and a slider and checks their value,
 * their visuals and the events they raise. Input takes effect when a frame runs, so the helpers
 * end with one. Positions are given in canvas units from the centre and converted to screen
 * pixels. The slider tests share a 400-unit track, on which a pointer at x stands at (x + 200) /
 * 400 of the way, and a list of the values heard.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/testing/TestRuntime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiScene.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeRect;
using UiScene::MakeWith;
using UiScene::ScreenOf;

class ControlsTest : public ::testing::Test {
 protected:
  void Press(glm::vec2 at) {
    test.PointerMove(at);
    test.PointerDown(at);
    test.RunFrames(1);
  }
  void Release() {
    test.PointerUp();
    test.RunFrames(1);
  }

  // Declared first because the canvas and the event system below are created inside this runtime,
  // and members are initialised in declaration order.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = MakeCanvas();
  EventSystem* eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
};

TEST_F(ControlsTest, ToggleRaisesOnceForEachChangeAndNeverWithoutNotify) {
  Image* box = MakeWith<Image>("Box", canvas->gameObject(), {100, 100});
  Toggle* toggle = box->gameObject().AddComponent<Toggle>();
  Image* check = MakeWith<Image>("Check", box->gameObject(), {60, 60});
  toggle->SetGraphic(check);
  std::vector<bool> heard;
  toggle->onValueChanged().AddListener([&](bool on) { heard.push_back(on); });

  // Puts the toggle in a known state, so that SetIsOn(false) next is no change and must stay
  // silent.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled()) << "the check mark follows even without notice";
  toggle->SetIsOn(false);
  EXPECT_TRUE(heard.empty());
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(check->enabled());

  Press(ScreenOf({0, 0}));  // on the check mark, a child without handlers of its own
  Release();
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  toggle->SetInteractable(false);
  Press(ScreenOf({0, 0}));
  Release();
  EXPECT_EQ(heard.size(), 2u);
}

class SliderTest : public ControlsTest {
 protected:
  // A 400-unit track (200 pixels, x 170..370) with a fill and a handle.
  SliderTest() {
    slider = MakeWith<Image>("Slider", canvas->gameObject(), {400, 40})->gameObject().AddComponent<Slider>();
    // Size 0 with anchors from 0 to 1 stretches the area over the whole slider, so the anchors of
    // the fill and the handle inside it read directly as fractions of the track.
    RectTransform* fillArea = MakeRect("FillArea", slider->gameObject(), {0, 0});
    fillArea->SetAnchorMin({0, 0});
    fillArea->SetAnchorMax({1, 1});
    fill = MakeRect("Fill", fillArea->gameObject(), {0, 0});
    RectTransform* handleArea = MakeRect("HandleArea", slider->gameObject(), {0, 0});
    handleArea->SetAnchorMin({0, 0});
    handleArea->SetAnchorMax({1, 1});
    handle = MakeRect("Handle", handleArea->gameObject(), {40, 40});
    handle->gameObject().AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // Added last, so the list holds only what the tests themselves cause.
    slider->onValueChanged().AddListener([this](float v) { heard.push_back(v); });
  }

  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, SetWithoutNotifyRaisesNothingAndSetRaisesOnceClamped) {
  slider->SetValueWithoutNotify(0.4f);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.4f);

  slider->SetValue(0.4f);
  EXPECT_TRUE(heard.empty()) << "no change, no event";
  // Clamped to the maximum, 1 at this point. Later, with whole numbers and a maximum of 10, 6.4
  // becomes 6, which is 0.6 of the range.
  slider->SetValue(7.0f);
  EXPECT_EQ(heard, std::vector<float>{1.0f});
  slider->SetWholeNumbers(true);
  slider->SetMaxValue(10.0f);
  slider->SetValue(6.4f);
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 6.0f}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);

  // Clamping cannot repair a NaN, as comparisons with it are false; the slider has to refuse it,
  // keep 6 and log one error.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("not a finite number"), std::string::npos);
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueToThePointer) {
  Press(ScreenOf({-100, 0}));  // a quarter along the track
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  test.PointerMove(ScreenOf({100, 0}));
  test.RunFrames(1);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // (900 + 200) / 400 is 2.75, clamped to 1. The three events are 0.25, 0.75 and 1; the release
  // adds none.
  test.PointerMove(ScreenOf({900, 0}));  // beyond the end
  test.RunFrames(1);
  Release();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

  // Mirrored, the same quarter point from the left means 1 - 0.25 = 0.75, and the fill hangs on
  // the right end, spanning 0.25 to 1.
  slider->SetDirection(Slider::Direction::RightToLeft);
  Press(ScreenOf({-100, 0}));
  Release();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  EXPECT_NEAR(fill->anchorMin().x, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

  slider->SetInteractable(false);
  Press(ScreenOf({-150, 0}));
  Release();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

// A switch: a tap flips it wherever it lands; a press that wanders or lasts is a drag to the pointer.
TEST_F(SliderTest, AsASwitchATapFlipsItAndOnlyADragMovesItToThePointer) {
  // Whole numbers on a range of 0 to 1 leave just two values, which makes the slider a switch.
  slider->SetWholeNumbers(true);
  slider->SetTapFlips(true);
  slider->SetValueWithoutNotify(0.0f);
  // This point is 0.025 along the track and rounds to 0, so going to the pointer would change
  // nothing; only a flip gives 1.
  Press(ScreenOf({-190, 0}));  // the end the value is at
  EXPECT_EQ(slider->value(), 0.0f) << "a press alone moves nothing";
  Release();
  EXPECT_EQ(slider->value(), 1.0f);

  Press(ScreenOf({-190, 0}));  // the far end, with a wobble of 4 px
  test.PointerMove(ScreenOf({-182, 0}));
  test.RunFrames(1);
  Release();
  EXPECT_EQ(slider->value(), 0.0f) << "still a tap: flipped, not moved to the far end";

  // 0.875 along the track, which rounds to 1.
  Press(ScreenOf({150, 0}));
  test.RunSeconds(0.4f);
  Release();
  EXPECT_EQ(slider->value(), 1.0f) << "held too long for a tap: it goes where the pointer is";
  // The press that tells the two rules apart: the value is already 1, so a flip would give 0,
  // while going to the pointer leaves it.
  Press(ScreenOf({150, 0}));
  test.RunSeconds(0.4f);
  Release();
  EXPECT_EQ(slider->value(), 1.0f) << "and stays there";

  Press(ScreenOf({190, 0}));
  test.PointerMove(ScreenOf({-190, 0}));
  test.RunFrames(1);
  EXPECT_EQ(slider->value(), 0.0f) << "a drag moves it at once";
  // The release after a drag must not count as a tap and flip the value back to 1.
  Release();
  EXPECT_EQ(slider->value(), 0.0f);
  // Two taps, the first long press and the drag. The second long press changed nothing and so
  // raised nothing.
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));

  slider->SetInteractable(false);
  Press(ScreenOf({0, 0}));
  Release();
  EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
