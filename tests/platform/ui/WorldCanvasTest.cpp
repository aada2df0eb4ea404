/*
 * Tests canvases that stand in the 3D scene as signs. MakeSign places a world-space canvas, a
 * child image or text gives it content, and Frame runs a frame and returns the world draw list,
 * which is separate from the screen's 2D list. Most tests compare vertex positions or counts in
 * that list with values worked out from the sign's transform. The last follows the list on to the
 * renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace {

using UiScene::MakeWith;

// Starts inside out, so the first vertex sets both corners. A box that is still inside out
// afterwards had no vertices.
struct Box {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
};

Box BoundsOf(const std::vector<Vertex3D>& vertices, size_t first = 0, size_t count = SIZE_MAX) {
  Box box;
  for (size_t i = first; i < std::min(vertices.size(), first + count); ++i) {
    box.min = glm::min(box.min, vertices[i].position);
    box.max = glm::max(box.max, vertices[i].position);
  }
  return box;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class WorldCanvasTest : public ::testing::Test {
 protected:
  // A 400 x 200 unit sign, a hundredth of a unit per canvas unit: 4 x 2 in the world.
  Canvas* MakeSign(const glm::vec3& position, const glm::vec3& euler) {
    GameObject* go = GameObject::Create("Sign");
    go->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    Canvas* sign = go->AddComponent<Canvas>();
    sign->SetRenderMode(Canvas::RenderMode::WorldSpace);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    // Scaling by 0.01 is what turns canvas units into world units. Sizes, anchors and font sizes
    // on the sign stay in canvas units.
    go->transform().SetLocalScale(glm::vec3(0.01f));
    return sign;
  }
  // An image over the upper half of `canvas`.
  static Image* UpperHalf(Canvas& canvas) {
    // The size of zero is relative to the anchors, so the image fills exactly the area they span:
    // the full width and the upper 100 of 200 units.
    Image* image = MakeWith<Image>("Upper", canvas.gameObject(), {0, 0});
    image->rectTransform()->SetAnchorMin({0, 0.5f});
    image->rectTransform()->SetAnchorMax({1, 1});
    return image;
  }
  // The reference is to the runtime's own list, so it shows the newest frame and not a snapshot.
  const DrawList3D& Frame() {
    test.RunFrames(1);
    return test.ui().worldDrawList();
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
};

// The sign's own rectangle, centred on its pivot, is carried into the world by its transform; its
// upper half lies toward the canvas's up, wherever the transform turns that.
TEST_F(WorldCanvasTest, ASignsRectangleStandsWhereItsTransformPutsIt) {
  struct Case {
    const char* name;
    glm::vec3 position, euler;
    glm::vec3 upperMin, upperMax;
  };
  // The upper half is 4 wide and 1 high. Upright at (1, 2, 3) it spans x from 1 - 2 to 1 + 2 and y
  // from 2 to 3. Turned 90 degrees about X, up becomes +Z, so z runs from 5 to 6. Turned about Y,
  // the width lies along Z, from -2 to 2.
  for (const Case& c : {Case{"upright", {1, 2, 3}, {0, 0, 0}, {-1, 2, 3}, {3, 3, 3}},
                        Case{"lying on the ground, top away", {0, 0.05f, 5}, {90, 0, 0}, {-2, 0.05f, 5}, {2, 0.05f, 6}},
                        Case{"turned to face -X", {0, 1, 0}, {0, 90, 0}, {0, 1, -2}, {0, 2, 2}}}) {
    Canvas* sign = MakeSign(c.position, c.euler);
    UpperHalf(*sign)->SetColor({1, 0, 0, 1});
    const DrawList3D& list = Frame();
    ASSERT_EQ(list.vertices.size(), 6u) << c.name;
    const Box upper = BoundsOf(list.vertices);
    ExpectNear(upper.min, c.upperMin, c.name);
    ExpectNear(upper.max, c.upperMax, c.name);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1)) << c.name;
    ASSERT_EQ(list.commands.size(), 1u);
    // An image without a sprite is drawn in plain colour and has no texture.
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // Deactivated first, so the next case's frame counts only its own six vertices, whenever the
    // destruction takes effect.
    sign->gameObject().SetActive(false);
    Destroy(&sign->gameObject());
  }
}

TEST_F(WorldCanvasTest, ASignIsDrawnInTheSceneNotOverItAndTakesNoPointer) {
  Canvas* sign = MakeSign({0, 0, 0}, {0, 0, 0});
  MakeWith<Image>("Panel", sign->gameObject(), {400, 200});
  Canvas* hud = UiScene::MakeCanvas("Hud");
  // 300 units to the right puts the button around pixel 420, clear of the screen's middle, so the
  // raycast below can't hit it by accident.
  MakeWith<Image>("Button", hud->gameObject(), {100, 100}, {300, 0})->SetColor({0, 0, 1, 1});
  EXPECT_EQ(Frame().vertices.size(), 6u);
  EXPECT_EQ(test.ui().drawList().vertices.size(), 6u) << "only the HUD's button is on the screen";
  EXPECT_EQ(test.ui().drawList().vertices[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(test.ui().LayOut().Raycast({270, 480}), nullptr) << "the screen's middle, where the sign would be";
  for (const std::string& e : test.errors()) ADD_FAILURE() << e;
}

TEST_F(WorldCanvasTest, HiddenOrFadedPartsOfASignFollowTheCanvasRules) {
  Canvas* sign = MakeSign({0, 0, 0}, {0, 0, 0});
  Image* panel = MakeWith<Image>("Panel", sign->gameObject(), {400, 200});
  panel->SetColor({1, 1, 1, 0.8f});
  CanvasGroup* group = sign->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  ASSERT_EQ(Frame().vertices.size(), 6u);
  // The image's alpha of 0.8 times the group's 0.5 is 0.4.
  EXPECT_NEAR(Frame().vertices[0].color.a, 0.4f, 1.0f / 255.0f);
  group->SetAlpha(0.0f);
  // A fully faded part adds no vertices at all, instead of transparent ones.
  EXPECT_TRUE(Frame().vertices.empty());
  // Visibility is restored after each step, so every empty list has one cause, and the last check
  // shows that nothing stayed hidden.
  group->SetAlpha(1.0f);
  panel->gameObject().SetActive(false);
  EXPECT_TRUE(Frame().vertices.empty());
  panel->gameObject().SetActive(true);
  sign->SetEnabled(false);
  EXPECT_TRUE(Frame().vertices.empty());
  sign->SetEnabled(true);
  EXPECT_EQ(Frame().vertices.size(), 6u);
}

// Glyphs keep their shape in the world: every glyph of an upright sign is an upright rectangle in
// the sign's plane, inside the text's rectangle, drawn with the glyph atlas as coverage.
TEST_F(WorldCanvasTest, ATextsGlyphsAreUprightRectanglesOnTheSign) {
  Canvas* sign = MakeSign({0, 1, 4}, {0, 0, 0});
  Text* text = MakeWith<Text>("Caption", sign->gameObject(), {400, 200});
  text->SetText("HOLD and run");
  text->SetFontSize(40);
  const DrawList3D& list = Frame();
  // Twelve characters less two spaces leave ten quads.
  ASSERT_EQ(list.vertices.size(), 10u * 6u) << "one quad per visible character";
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_NE(list.commands[0].texture, nullptr);
  EXPECT_TRUE(list.commands[0].alphaTexture);
  for (size_t quad = 0; quad < 10; ++quad) {
    // Exact float values are collected, so two distinct values on an axis mean that the corners of
    // a quad line up exactly. Any slant or rounding difference would add a third.
    std::set<float> xs, ys;
    for (size_t i = quad * 6; i < quad * 6 + 6; ++i) {
      xs.insert(list.vertices[i].position.x);
      ys.insert(list.vertices[i].position.y);
      EXPECT_FLOAT_EQ(list.vertices[i].position.z, 4.0f);
    }
    EXPECT_EQ(xs.size(), 2u) << "glyph " << quad << " has upright sides";
    EXPECT_EQ(ys.size(), 2u) << "glyph " << quad << " has level top and bottom";
  }
  const Box all = BoundsOf(list.vertices);
  // The sign is 4 x 2 around (0, 1), so its text may reach from -2 to 2 across and from 0 to 2 up.
  EXPECT_GE(all.min.x, -2.0f);
  EXPECT_LE(all.max.x, 2.0f);
  EXPECT_GT(all.max.x - all.min.x, 1.0f) << "twelve characters of 40 units span more than 100 units";
  EXPECT_GE(all.min.y, 0.0f);
  EXPECT_LE(all.max.y, 2.0f);
}

TEST_F(WorldCanvasTest, TheRendererGathersSignsOnlyWhenACameraLooksAtTheScene) {
  Canvas* sign = MakeSign({0, 0, 0}, {0, 0, 0});
  MakeWith<Image>("Panel", sign->gameObject(), {400, 200});
  test.RunFrames(1);
  // The sign exists and is active, so the missing camera alone is the reason for the empty list.
  EXPECT_TRUE(test.render().lastFrame().worldLists.empty()) << "no camera";
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  test.RunFrames(1);
  ASSERT_EQ(test.render().lastFrame().worldLists.size(), 1u);
  // The renderer's frame holds a pointer to the UI's list and not a copy, so the contents are
  // those of the latest UI frame.
  EXPECT_EQ(test.render().lastFrame().worldLists[0], &test.ui().worldDrawList());
  EXPECT_EQ(test.render().lastFrame().worldLists[0]->vertices.size(), 6u);
}

}  // namespace
