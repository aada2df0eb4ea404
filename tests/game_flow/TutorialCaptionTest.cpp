// Stage 1 teaches the controls with captions standing on the course: they are part of the 3D
// scene (a world-space canvas), seen at the start, left behind as the runner runs, and gone once
// the attempt ends.
#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>

#include <array>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Libs::GlobalVar;

class TutorialCaptionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 0;
    GlobalVar::LivingEnemies = std::vector<std::string>{};  // nothing stands in the way
  }
  template <class S>
  S* Current() const {
    // Null when the controller is in another state, so comparing with null asks which state is
    // current.
    return dynamic_cast<S*>(game.controller()->CurrentState());
  }
  // Counts every active RichText in the scene, so the expected sizes hold only while nothing but
  // the captions uses that type.
  static std::vector<RichText*> ActiveCaptions() {
    std::vector<RichText*> active;
    for (RichText* text : FindObjectsOfType<RichText>())
      if (text->isActiveAndEnabled()) active.push_back(text);
    return active;
  }
  // Holds what the last frame gathered. After a change a frame has to run before this is read, or
  // it still describes the scene as it was.
  const std::vector<Vertex3D>& SceneText() const { return game.test.ui().worldDrawList().vertices; }
  // How many of the world's caption vertices the main camera shows on the screen.
  size_t OnScreen() const {
    const Camera* camera = Camera::main();
    // Without a camera nothing counts as shown.
    if (!camera) return 0;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const glm::mat4 viewProjection = camera->projectionMatrix(aspect) * camera->viewMatrix();
    size_t shown = 0;
    for (const Vertex3D& v : SceneText()) {
      const glm::vec4 clip = viewProjection * glm::vec4(v.position, 1.0f);
      // Compares with w instead of dividing by it: x = 3 with w = 4 is inside (0.75 of the half
      // width), x = 5 with w = 4 is outside. A point behind the camera has w at or below 0 and
      // must be ruled out first. Depth is not checked.
      const bool inside = clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
      shown += inside ? 1 : 0;
    }
    return shown;
  }
  void HoldAndDrag(float dx, float dy) {
    game.test.PointerDown({270, 300});
    // Lets the press be taken in at its landing point before the finger moves, so the move counts
    // as a drag from there.
    game.test.RunFrames(2);
    game.test.PointerMove({270 + dx, 300 + dy});
  }
  // Frames are gathered and not dropped because SceneText reads the vertices collected for
  // drawing.
  mutable GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
};

TEST_F(TutorialCaptionTest, OnlyStageOneShowsItsCaptionsAndTheyStandInTheSceneNotOnTheScreen) {
  struct Case {
    int stageNo;
    bool shown;
  };
  // 21 plays stage 1's layout; 6's layout brings nothing new, so it has no hint signs either
  for (const Case& c : {Case{1, true}, Case{21, false}, Case{6, false}}) {
    GlobalVar::StageNo = c.stageNo;
    ASSERT_TRUE(game.Play(c.stageNo)) << "stage " << c.stageNo;
    game.test.RunFrames(1);
    EXPECT_EQ(ActiveCaptions().size(), c.shown ? 2u : 0u) << "stage " << c.stageNo;
    EXPECT_EQ(SceneText().empty(), !c.shown) << "stage " << c.stageNo;
    for (const CanvasLayout::Entry& e : game.test.ui().LayOut().entries()) {
      EXPECT_EQ(dynamic_cast<RichText*>(e.graphic.get()), nullptr) << "a caption on the screen's canvas, stage " << c.stageNo;
    }
  }
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

TEST_F(TutorialCaptionTest, TheCaptionsStandOnTheCourseAtTheStartAndAreLeftBehindAsTheRunnerRuns) {
  GlobalVar::StageNo = 1;
  ASSERT_TRUE(game.Play(1));
  game.test.RunFrames(1);
  const glm::vec3 start = game.player()->transform().position();
  // An empty list would pass the loop below and the comparison with OnScreen without checking
  // anything.
  ASSERT_FALSE(SceneText().empty());
  for (const Vertex3D& v : SceneText()) {
    EXPECT_LE(std::abs(v.position.x), 4.0f) << "within the course's width";
    EXPECT_GE(v.position.y, 0.0f) << "on or above the ground";
    EXPECT_NEAR(v.position.z, start.z, 4.0f) << "near the start";
  }
  EXPECT_EQ(OnScreen(), SceneText().size()) << "all in view while the stage waits for the first touch";
  // The width to height ratio falls from 0.5625 to 0.45, which narrows the view at the sides.
  Screen::SetSize(432, 960);  // a phone of 20:9, narrower than the 16:9 the layout is seen at
  game.test.RunFrames(1);
  EXPECT_EQ(OnScreen(), SceneText().size()) << "all in view on a narrow screen too";
  // Set back before the drag, so the run is steered and seen at the usual size.
  Screen::SetSize(540, 960);

  ASSERT_TRUE(game.TouchToStart());
  HoldAndDrag(0, 120);  // forward
  game.test.RunSeconds(2.0f);
  EXPECT_EQ(ActiveCaptions().size(), 2u) << "still there, only out of sight";
  // Needed again: with no vertices left, "behind the runner" and "none on screen" would both hold
  // for nothing.
  ASSERT_FALSE(SceneText().empty());
  const float runnerZ = game.player()->transform().position().z;
  EXPECT_GT(runnerZ, start.z + 5.0f);
  for (const Vertex3D& v : SceneText()) EXPECT_LT(v.position.z, runnerZ) << "behind the runner";
  EXPECT_EQ(OnScreen(), 0u) << "passed out of the camera's view";
}

// The start prompt ("TAP TO START") and the captions are read together at the start: on narrow
// phones, the design's screen and a tablet, no caption glyph lies under the prompt's pill.
TEST_F(TutorialCaptionTest, TheStartPromptLeavesTheCaptionsClearOnEveryScreenShape) {
  GlobalVar::StageNo = 1;
  ASSERT_TRUE(game.Play(1));
  const RectTransform* prompt = nullptr;
  const auto shown = [&prompt] {
    for (RectTransform* rect : FindObjectsOfType<RectTransform>()) {
      if (rect->gameObject().name() == "Prompt") prompt = rect;
    }
    return prompt != nullptr;
  };
  ASSERT_TRUE(game.test.RunUntil(shown, 5.0f)) << "the prompt comes with the touch indicator";
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{432, 768}, Size{432, 960}, Size{540, 960}, Size{768, 1024}}) {
    Screen::SetSize(size.width, size.height);
    for (int frame = 0; frame < 40; ++frame) {  // the hand's animation plays beside it
      game.test.RunFrames(1);
      ASSERT_TRUE(prompt->gameObject().activeInHierarchy()) << "shown until the first touch";
      const std::array<glm::vec3, 4> pill = prompt->GetWorldCorners();
      EXPECT_GE(pill[0].x, 0.0f) << size.width << "x" << size.height << ": on the screen";
      EXPECT_LE(pill[2].x, static_cast<float>(size.width)) << size.width << "x" << size.height;
      const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
      for (const Vertex3D& v : SceneText()) {
        const glm::vec3 at = Camera::main()->WorldToScreenPoint(v.position, screen);
        const bool under = at.x > pill[0].x && at.x < pill[2].x && at.y > pill[0].y && at.y < pill[1].y;
        ASSERT_FALSE(under) << size.width << "x" << size.height << ": a caption glyph at " << at.x << ", " << at.y
                            << " under the pill " << pill[0].x << ".." << pill[2].x << ", " << pill[0].y << ".." << pill[1].y;
      }
    }
  }
  Screen::SetSize(540, 960);
}

// The first stage with a bridge explains it on a sign on the course ahead, whatever its number.
TEST_F(TutorialCaptionTest, AMechanicsFirstStageShowsItsHintSignAheadOnTheCourse) {
  for (const int stageNo : {2, 22}) {
    GlobalVar::StageNo = stageNo;
    ASSERT_TRUE(game.Play(stageNo)) << "stage " << stageNo;
    game.test.RunFrames(1);
    std::vector<Text*> shown;
    for (Text* text : FindObjectsOfType<Text>()) {
      if (text->isActiveAndEnabled() && text->text() == "Down them all: the bridge rises") shown.push_back(text);
    }
    ASSERT_EQ(shown.size(), 1u) << "stage " << stageNo;
    const glm::vec3 at = shown[0]->transform().position();
    const glm::vec3 start = game.player()->transform().position();
    EXPECT_GT(at.z, start.z + 10.0f) << "ahead, before the gap (28 m) the bridge closes";
    EXPECT_LT(at.z, 28.0f);
    EXPECT_FALSE(SceneText().empty()) << "drawn in the scene";
  }
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

TEST_F(TutorialCaptionTest, TheClearAndGameOverScreensTakeTheCaptionsAway) {
  struct Case {
    const char* name;
    float dx, dy;  // the drag: forward to the goal, or right off the course near the start
  };
  for (const Case& c : {Case{"clear", 0, 120}, Case{"game over", 300, 0}}) {
    GlobalVar::StageNo = 1;
    ASSERT_TRUE(game.Play(1)) << c.name;
    ASSERT_TRUE(game.TouchToStart()) << c.name;
    HoldAndDrag(c.dx, c.dy);
    // Only the forward drag has a vertical part, so dy tells which of the two endings to wait for.
    const bool clear = c.dy > 0.0f;
    ASSERT_TRUE(game.test.RunUntil([&] { return clear ? Current<ClearState>() != nullptr : Current<GameOverState>() != nullptr; },
                                   20.0f))
        << c.name;
    // The new state needs one frame before the draw list is gathered without the captions.
    game.test.RunFrames(1);
    EXPECT_TRUE(ActiveCaptions().empty()) << c.name;
    EXPECT_TRUE(SceneText().empty()) << c.name;
    // The finger is lifted so that the next case starts with a new press and not with one still
    // held.
    game.test.PointerUp();
    game.test.RunFrames(1);
  }
}

}  // namespace
