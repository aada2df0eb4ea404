/*
 * Checks a full-screen overlay whose alpha runs from 0 (unfolded) to 1 (folded), and the spinner
 * that appears on it during a longer cover. SetUp creates one fader from the prefab, and the
 * static ScreenFader calls act on that shared instance, so Create has to come first. A fade is a
 * routine that needs a behaviour to run on, so Record starts it on a host object and samples the
 * alpha frame by frame. The expected numbers rest on a 0.2 s fade at 0.025 s per frame, which is
 * eight steps of 0.125.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Image.h"
#include "ui_toolkit/LoadingSpinner.h"
#include "ui_toolkit/ScreenFader.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbox::UserInterfaces::ScreenFader;

class ScreenFaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  void SetUp() override {
    fader = ScreenFader::Create("Prefabs/UI/Fader", 0.2f);
    ASSERT_NE(fader, nullptr);
    host = GameObject::Create("Host")->AddComponent<Host>();
    test.RunFrames(1);
  }
  struct Host : Behaviour {};
  Image& screen() { return *fader->gameObject().transform().Find("Screen")->gameObject().GetComponent<Image>(); }
  // Runs a routine on the host, recording the overlay's alpha at each frame until it ends.
  std::vector<float> Record(Routine routine, bool& ended) {
    std::vector<float> alphas;
    ended = false;
    // The lambda captures nothing and takes the routine and the flag as parameters: a coroutine
    // keeps its parameters, while captures would die with this temporary lambda. The flag is held
    // by reference, so it must outlive the run.
    host->StartRoutine([](Routine r, bool& done) -> Routine {
      co_await std::move(r);
      done = true;
    }(std::move(routine), ended));
    alphas.push_back(fader->alpha());
    // Gives up after 20 frames, so a routine that never finishes leaves ended false instead of
    // hanging the test.
    for (int i = 0; i < 20 && !ended; ++i) {
      test.RunFrames(1);
      alphas.push_back(fader->alpha());
    }
    return alphas;
  }
  TestRuntime test{NOZZLE_ASSETS_DIR};
  ScreenFader* fader = nullptr;
  Host* host = nullptr;
};

TEST_F(ScreenFaderTest, AFadeInFromHalfStepsByAFixedAmountEachFrame) {
  fader->SetAlpha(0.5f);
  bool ended = false;
  const std::vector<float> alphas = Record(ScreenFader::FadeIn(), ended);
  ASSERT_TRUE(ended);
  // The step does not shrink with the distance: 0.5 / 0.125 is four frames, plus the sample taken
  // before the first one.
  const std::vector<float> expected{0.5f, 0.375f, 0.25f, 0.125f, 0.0f};
  ASSERT_EQ(alphas.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << i;
  EXPECT_TRUE(ScreenFader::IsUnfold());
  EXPECT_FALSE(screen().enabled());
  EXPECT_FLOAT_EQ(screen().color().a, 0.0f);
}

TEST_F(ScreenFaderTest, FadesThatAreAlreadyDoneEndInTheFrameTheyStart) {
  ScreenFader::Fold();
  bool ended = false;
  Record(ScreenFader::FadeOut(), ended);
  EXPECT_TRUE(ended);
  ScreenFader::Unfold();
  Routine in = ScreenFader::FadeIn();
  // No frame runs between this start and the checks, so the routine has to finish inside
  // StartRoutine.
  host->StartRoutine(std::move(in));
  EXPECT_FALSE(screen().enabled());
  EXPECT_TRUE(ScreenFader::IsUnfold());
}

TEST_F(ScreenFaderTest, AFullFadeOutPassesEightFramesAndKeepsTheColourOnSetFadeColor) {
  ScreenFader::Unfold();
  ScreenFader::SetFadeColor({1, 0, 0, 0.5f});
  // The 0.5 passed as alpha is ignored: the overlay keeps its current 0 and takes only the colour.
  EXPECT_EQ(screen().color(), glm::vec4(1, 0, 0, 0));
  bool ended = false;
  const std::vector<float> alphas = Record(ScreenFader::FadeOut(), ended);
  ASSERT_TRUE(ended);
  EXPECT_EQ(alphas.size(), 9u);  // 0, 0.125, ... 0.875, then 1 on the ninth frame
  EXPECT_TRUE(ScreenFader::IsFolded());
  EXPECT_EQ(screen().color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(ScreenFaderTest, TheOverlaySurvivesASceneLoad) {
  Ref<ScreenFader> kept(fader);
  EXPECT_TRUE(test.LoadScene("RenderTestScene"));
  test.RunFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(ScreenFader::instance(), fader);
}

}  // namespace

namespace {

using Quillbox::UserInterfaces::LoadingSpinner;

TEST_F(ScreenFaderTest, ASpinnerTurnsOnTheCoverOnlyAfterItHasStayedAMoment) {
  auto* spinner = fader->GetComponentInChildren<LoadingSpinner>();
  ASSERT_NE(spinner, nullptr);
  const auto dots = spinner->GetComponentsInChildren<Image>();
  ASSERT_EQ(dots.size(), 8u);
  ScreenFader::Unfold();
  test.RunFrames(2);
  ScreenFader::Fold();
  // Still hidden at 0.25 s and shown 0.1 s later, so the delay lies between 0.25 s and 0.35 s.
  test.RunSeconds(0.25f);
  EXPECT_FALSE(spinner->IsShown()) << "a short cover, as between two fades, shows no spinner";
  EXPECT_FALSE(dots[0]->enabled());
  test.RunSeconds(0.1f);
  ASSERT_TRUE(spinner->IsShown());
  const float first = dots[0]->color().a;
  test.RunSeconds(0.3f);
  EXPECT_NE(dots[0]->color().a, first) << "the ring turns";

  bool ended = false;
  Record(ScreenFader::FadeIn(), ended);
  EXPECT_FALSE(spinner->IsShown()) << "it goes as soon as the fade starts";
  for (const Image* dot : dots) EXPECT_FALSE(dot->enabled());
}

}  // namespace
