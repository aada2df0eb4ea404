/*
 * Checks the rolling number counter, its text formatting and the gauge bar, mostly on a sample
 * panel instantiated from a template. Counter and gauge share one easing idea: a frame covers an
 * eighth of what remains, and the end must be reached exactly. The tests therefore set a target,
 * run single frames to compare the first steps with worked values, then run on until the value
 * settles. The formatting test needs no runtime and calls the static functions directly.
 */
#include <gtest/gtest.h>

#include <locale>
#include <vector>

#include "foundation/UiExtensions.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "ui_toolkit/GaugeBar.h"
#include "ui_toolkit/QuillNumber.h"
#include "ui_toolkit/QuillNumberText.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbase::Extensions::ModifyAlpha;
using Quillbox::UserInterfaces::GaugeBar;
using Quillbox::UserInterfaces::QuillNumber;
using Quillbox::UserInterfaces::QuillNumberImpl::QuillNumberText;

class NumberAndGaugeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  // The showcase templates carry a wired counter and gauge.
  void SetUp() override {
    GameObject* panel = test.Instantiate("Prefabs/UI/ToolkitSamples");
    ASSERT_NE(panel, nullptr);
    number = panel->GetComponentInChildren<QuillNumber>();
    text = number->GetComponentInChildren<Text>();
    gauge = panel->GetComponentInChildren<GaugeBar>();
    bar = gauge->transform().Find("Bar")->gameObject().GetComponent<Image>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers unchecked.
    ASSERT_TRUE(number && text && gauge && bar);
  }
  // Records the number after each frame, so entry 0 is the value one frame after the call.
  std::vector<int64_t> Roll(int frames) {
    std::vector<int64_t> shown;
    for (int i = 0; i < frames; ++i) {
      test.RunFrames(1);
      shown.push_back(number->CurrentNumber());
    }
    return shown;
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  QuillNumber* number = nullptr;
  Text* text = nullptr;
  GaugeBar* gauge = nullptr;
  Image* bar = nullptr;
};

TEST_F(NumberAndGaugeTest, CounterRollsAnEighthPerFrameThenOneByOne) {
  test.RunFrames(1);
  number->SetSeparateEach3Digits(false);
  number->SetNumber(0);
  // Lets the counter settle at 0, whatever it showed before, so that the steps below start from a
  // known value.
  Roll(200);
  number->SetNumber(5);
  EXPECT_EQ(Roll(6), (std::vector<int64_t>{1, 2, 3, 4, 5, 5}));

  number->SetNumber(0);
  Roll(200);
  number->SetNumber(1000);
  const std::vector<int64_t> shown = Roll(200);
  // The step is the remainder divided by 8 and rounded down: 1000 gives 125, 875 gives 109, 766
  // gives 95 and 671 gives 83.
  EXPECT_EQ(std::vector<int64_t>(shown.begin(), shown.begin() + 4), (std::vector<int64_t>{125, 234, 329, 412}));
  // Starts at 1 because each entry is compared with the one before it.
  size_t firstSingle = 1;
  while (firstSingle < shown.size() && shown[firstSingle] - shown[firstSingle - 1] != 1) ++firstSingle;
  ASSERT_LT(firstSingle, shown.size());
  // What was left before the first step of one. An eighth of 8 to 15 rounds down to 1 while 16
  // still gives 2; below 8 the quotient is 0 and the counter moves by one all the same.
  const int64_t remaining = 1000 - shown[firstSingle - 1];
  EXPECT_GE(remaining, 8) << "single steps begin only once fewer than 16 remain";
  EXPECT_LT(remaining, 16);
  EXPECT_EQ(shown.back(), 1000);
  EXPECT_EQ(text->text(), "1000");
}

TEST_F(NumberAndGaugeTest, CounterStopsAtMaxButJumpsUnclampedWithoutEasing) {
  test.RunFrames(1);
  number->Max = 50;
  number->SetNumber(80);
  Roll(100);
  EXPECT_EQ(number->CurrentNumber(), 50);
  EXPECT_EQ(text->text(), "50");

  number->EnableEasing = false;
  // Max is still 50 here, but with easing off the number is taken over as it is.
  number->SetNumber(1234567);
  number->SetSeparateEach3Digits(true);
  Roll(1);
  EXPECT_EQ(number->CurrentNumber(), 1234567);
  EXPECT_EQ(text->text(), "1,234,567");
}

TEST(QuillNumberTextFormat, GroupsThousandsAndKeepsTwoSignificantDigits) {
  struct Case {
    double value;
    bool grouped;
    const char* asLong;
    const char* asFloat;
  };
  // Grouped floats show two decimals, while ungrouped ones keep two significant digits and turn to
  // an exponent for large values: 1234.5 gives "1,234.50" or "1.2E+03".
  const Case cases[] = {
      {1234567, false, "1234567", "1.2E+06"}, {1234567, true, "1,234,567", "1,234,567.00"},
      {1234.5, true, "1,234", "1,234.50"},    {12.34, false, "12", "12"},
      {1234.5, false, "1234", "1.2E+03"},     {0.5, false, "0", "0.5"},
      {-98765, true, "-98,765", "-98,765.00"}, {999, true, "999", "999.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The cast drops the fraction before formatting, so 0.5 becomes "0" and 1234.5 becomes
    // "1,234".
    EXPECT_EQ(QuillNumberText::FormatLong(static_cast<int64_t>(c.value), c.grouped), c.asLong);
    EXPECT_EQ(QuillNumberText::FormatFloat(c.value, c.grouped), c.asFloat);
  }
}

TEST_F(NumberAndGaugeTest, GaugeEasesToItsTargetAndSettlesExactly) {
  gauge->EnableEasing = true;
  gauge->SetRatio(0.0f);
  test.RunFrames(200);
  gauge->SetRatio(1.0f);
  std::vector<float> shown;
  for (int i = 0; i < 4; ++i) {
    test.RunFrames(1);
    shown.push_back(gauge->CurrentRatio());
  }
  // After n frames the ratio is 1 - (7/8)^n: 0.125, 0.2344, 0.3301, 0.4138.
  EXPECT_NEAR(shown[0], 0.125f, 1e-4f);
  EXPECT_NEAR(shown[1], 0.234f, 1e-3f);
  EXPECT_NEAR(shown[2], 0.330f, 1e-3f);
  EXPECT_NEAR(shown[3], 0.414f, 1e-3f);
  // Exact equality is meant: covering a fraction of the rest would only creep towards 1, so the
  // gauge has to settle on the target itself.
  ASSERT_TRUE(test.RunUntil([&] { return gauge->CurrentRatio() == 1.0f; }, 5.0f));
  const float track = gauge->transform().Find("Track")->gameObject().GetComponent<RectTransform>()->rect().width;
  EXPECT_FLOAT_EQ(bar->rectTransform()->rect().width, track);
}

TEST_F(NumberAndGaugeTest, GaugeSpriteFollowsTheLowestThresholdAtOrAboveTheFill) {
  test.RunFrames(1);
  // The template's conditions: 0.3, 0.7 and 1.0.
  const std::shared_ptr<Sprite> low = gauge->GetBarSprite(0.1f);
  const std::shared_ptr<Sprite> mid = gauge->GetBarSprite(0.5f);
  const std::shared_ptr<Sprite> high = gauge->GetBarSprite(1.0f);
  ASSERT_TRUE(low && mid && high);
  EXPECT_EQ(gauge->GetBarSprite(0.3f), low) << "a threshold includes its own ratio";
  EXPECT_EQ(gauge->GetBarSprite(0.7f), mid);
  EXPECT_NE(low, mid);
  EXPECT_NE(mid, high);
  // No threshold lies at or above 1.05, so there is no sprite to return; further down this null
  // must leave the bar's current sprite in place.
  EXPECT_EQ(gauge->GetBarSprite(1.05f), nullptr);

  gauge->EnableEasing = false;
  gauge->SetRatio(0.5f);
  test.RunFrames(1);
  EXPECT_EQ(bar->sprite(), mid);
  gauge->SetRatio(1.05f);
  test.RunFrames(1);
  EXPECT_EQ(bar->sprite(), mid) << "above every threshold the sprite stays";
}

TEST_F(NumberAndGaugeTest, FirstFrameAppliesTheBlendAndItEasesTowardTheSecondBar) {
  // An alpha that no blend of 0 would give, so a first frame that skipped applying the blend would
  // show.
  ModifyAlpha(*bar, 0.3f);
  test.RunFrames(1);
  EXPECT_FLOAT_EQ(bar->color().a, 1.0f) << "blend 0 on the first frame, though it was never set";
  gauge->SetBlendRatio(1.0f);
  test.RunFrames(1);
  // The blend has moved an eighth of the way, to 0.125, and the bar's alpha is one minus that.
  EXPECT_NEAR(bar->color().a, 0.875f, 1e-4f);
  ASSERT_TRUE(test.RunUntil([&] { return gauge->CurrentBlendRatio() == 1.0f; }, 5.0f));
  EXPECT_FLOAT_EQ(bar->color().a, 0.0f);
}

}  // namespace
