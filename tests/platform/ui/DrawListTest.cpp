/*
 * Builds small UI scenes, runs a frame of a test runtime and checks the 2D draw list that comes
 * out: vertices, commands, textures and colours. A test puts graphics under the fixture's canvas,
 * calls Frame and reads the list from back to front. Sizes are given in canvas units but the list
 * holds pixels, two units to a pixel, with the screen's centre at (270, 480). Several tests change
 * one property between frames to see what is rebuilt, hidden or kept alive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeWith;

// Two triangles that share no vertices, so quad n starts at vertex 6 * n; the third quad's first
// vertex is vertices[12].
constexpr size_t kVerticesPerQuad = 6;

class DrawListTest : public ::testing::Test {
 protected:
  // Runs a frame so that pending changes reach the list, then returns the runtime's own list by
  // reference. Read or copy what is needed before the next frame runs.
  const DrawList2D& Frame() {
    test.RunFrames(1);
    return test.ui().drawList();
  }

  // Declared before the canvas because members are constructed in this order, and MakeCanvas runs
  // as the canvas member's initialiser.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = MakeCanvas();
};

// The panel has no texture while the text samples a glyph texture, so they cannot share a command.
// "Hi there" has seven visible characters: (1 + 7) * 6 = 48 vertices, and the text's command
// starts at index 6, right behind the panel's quad.
TEST_F(DrawListTest, AnImageAndATextMakeOneQuadEachPlusOnePerVisibleCharacter) {
  Image* image = MakeWith<Image>("Panel", canvas->gameObject(), {600, 300});
  image->SetColor({1, 0, 0, 1});
  Text* text = MakeWith<Text>("Label", canvas->gameObject(), {600, 300});
  text->SetText("Hi there");
  text->SetFontSize(40);

  const DrawList2D& list = Frame();
  ASSERT_TRUE(test.errors().empty()) << test.errors().front();
  EXPECT_EQ(list.vertices.size(), (1 + 7) * kVerticesPerQuad) << "the space draws nothing";
  EXPECT_EQ(list.indices.size(), list.vertices.size());
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, kVerticesPerQuad);
  EXPECT_NE(list.commands[1].texture, nullptr);
  EXPECT_TRUE(list.commands[1].alphaTexture);
  EXPECT_EQ(list.commands[1].firstIndex, kVerticesPerQuad);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
  // The image covers 300 x 150 pixels around the screen's centre.
  const auto [low, high] = std::minmax_element(list.vertices.begin(), list.vertices.begin() + 6,
                                               [](const Vertex2D& a, const Vertex2D& b) { return a.position.x < b.position.x; });
  // 300 pixels lie half to each side of x = 270: 270 - 150 = 120 and 270 + 150 = 420.
  EXPECT_FLOAT_EQ(low->position.x, 120.0f);
  EXPECT_FLOAT_EQ(high->position.x, 420.0f);
}

// Back is created last yet drawn first, because sort order is compared before anything else.
// Within one canvas the creation order of the siblings decides. The colours tell the quads apart
// at vertices 0, 6 and 12.
TEST_F(DrawListTest, LaterCanvasesInSortOrderAndLaterSiblingsDrawOnTop) {
  Canvas* back = MakeCanvas("Back", -1);
  MakeWith<Image>("Front", canvas->gameObject(), {10, 10})->SetColor({0, 1, 0, 1});
  MakeWith<Image>("FrontLater", canvas->gameObject(), {10, 10})->SetColor({0, 0, 1, 1});
  MakeWith<Image>("Behind", back->gameObject(), {10, 10})->SetColor({1, 0, 0, 1});
  const DrawList2D& list = Frame();
  ASSERT_EQ(list.vertices.size(), 3 * kVerticesPerQuad);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.vertices[6].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[12].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.commands.size(), 1u) << "plain quads share one command";
}

TEST_F(DrawListTest, GroupAlphaFadesAndHiddenPartsDrawNothing) {
  Image* image = MakeWith<Image>("Image", canvas->gameObject(), {10, 10});
  image->SetColor({1, 1, 1, 0.8f});
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  // The image's 0.8 times the group's 0.5 is 0.4. The tolerance is one step of a colour stored in
  // 255ths.
  EXPECT_NEAR(Frame().vertices[0].color.a, 0.4f, 1.0f / 255.0f);
  group->SetAlpha(0.0f);
  EXPECT_TRUE(Frame().vertices.empty());
  // Each way of hiding is undone before the next is tried, so an empty list has a single cause.
  group->SetAlpha(1.0f);
  image->gameObject().SetActive(false);
  EXPECT_TRUE(Frame().vertices.empty());
  image->gameObject().SetActive(true);
  canvas->SetEnabled(false);
  EXPECT_TRUE(Frame().vertices.empty());
}

TEST_F(DrawListTest, GraphicsRebuildOnlyWhenTheirContentOrRectangleChanges) {
  Image* image = MakeWith<Image>("Image", canvas->gameObject(), {10, 10});
  Text* text = MakeWith<Text>("Text", canvas->gameObject(), {400, 100});
  text->SetText("Coins 120");
  Frame();
  // Counts are compared with these values rather than with fixed numbers, so it does not matter
  // how many builds the set-up took.
  const uint64_t imageBuilds = image->meshBuilds();
  const uint64_t textBuilds = text->meshBuilds();
  image->transform().SetLocalPosition({50, 0, 0});  // a move is a placement change, not a rebuild
  Frame();
  Frame();
  EXPECT_EQ(image->meshBuilds(), imageBuilds);
  EXPECT_EQ(text->meshBuilds(), textBuilds);

  // Setting an equal value must not mark the graphic as changed; otherwise code that writes the
  // same score each frame would rebuild its mesh each frame.
  text->SetText("Coins 120");  // the same text
  image->SetColor({1, 1, 1, 1});  // the same colour
  Frame();
  EXPECT_EQ(text->meshBuilds(), textBuilds);
  EXPECT_EQ(image->meshBuilds(), imageBuilds);

  // One real change per graphic followed by one frame gives exactly one more build. The image
  // changes nothing but its width, from 10 to 20, which a plain move above did not do.
  text->SetText("Coins 130");
  image->rectTransform()->SetSizeDelta({20, 10});
  Frame();
  EXPECT_EQ(text->meshBuilds(), textBuilds + 1);
  EXPECT_EQ(image->meshBuilds(), imageBuilds + 1);
}

// Paints the vertices above the graphic's middle red, as a gradient would.
class TopInRed final : public BaseMeshEffect {
 public:
  // Positions here are relative to the graphic, not to the screen, so y > 0 is its upper half.
  // Colours run from 0 to 255 here but from 0 to 1 in the draw list. Alpha is carried over so that
  // painting does not undo a fade.
  void ModifyMesh(std::vector<UIVertex>& vertices) override {
    ++runs;
    for (UIVertex& v : vertices) {
      if (v.position.y > 0.0f) v.color = {255, 0, 0, v.color.a};
    }
  }
  int runs = 0;
};

TEST_F(DrawListTest, MeshEffectsRewriteVertexColoursOnEveryRebuild) {
  Image* image = MakeWith<Image>("Image", canvas->gameObject(), {100, 100});
  TopInRed* effect = image->gameObject().AddComponent<TopInRed>();
  // Runs a frame, then splits the vertices into pure red ones and the rest. The exact comparison
  // works because 255 in the effect arrives as exactly 1 in the list.
  const auto colours = [&] {
    const DrawList2D& list = Frame();
    size_t red = 0;
    for (const Vertex2D& v : list.vertices) red += v.color == glm::vec4(1, 0, 0, 1) ? 1 : 0;
    return std::pair{red, list.vertices.size() - red};
  };
  EXPECT_EQ(colours(), (std::pair<size_t, size_t>{3, 3})) << "top-left, top-right twice";
  EXPECT_EQ(effect->runs, 1);
  Frame();
  EXPECT_EQ(effect->runs, 1) << "no rebuild, no rerun";

  // A new colour makes the mesh anew, so the effect has to paint again; without a second run the
  // counts would be 0 and 6.
  image->SetColor({0, 1, 0, 1});
  EXPECT_EQ(colours(), (std::pair<size_t, size_t>{3, 3}));
  EXPECT_EQ(effect->runs, 2);
  // Switching the effect off or on has to rebuild the image too, although no property of the image
  // changes. Otherwise the old vertices would stay in use.
  effect->SetEnabled(false);
  EXPECT_EQ(colours(), (std::pair<size_t, size_t>{0, 6}));
  effect->SetEnabled(true);
  EXPECT_EQ(colours(), (std::pair<size_t, size_t>{3, 3}));
}

TEST_F(DrawListTest, FilledImagesShowTheirFillFromTheOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    glm::vec2 low, high;  // screen pixels
  };
  // A 200 x 100 unit image: 100 x 50 pixels from (220, 455).
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {220, 455}, {245, 505}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {295, 455}, {320, 505}},
      {Image::FillMethod::Vertical, 0, 0.5f, {220, 455}, {320, 480}},
      {Image::FillMethod::Vertical, 1, 1.0f, {220, 455}, {320, 505}},
  };
  Image* image = MakeWith<Image>("Gauge", canvas->gameObject(), {200, 100});
  image->SetType(Image::Type::Filled);
  // One image serves the whole table, so each case sets method, origin and amount. Horizontal from
  // origin 1 with 0.25 keeps 25 of 100 pixels at the right end, 320 - 25 = 295 to 320. Vertical
  // from origin 0 with 0.5 keeps the lower 25 of 50 pixels, 455 to 480.
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    const DrawList2D& list = Frame();
    ASSERT_EQ(list.vertices.size(), kVerticesPerQuad);
    EXPECT_EQ(list.vertices[0].position, c.low);   // bottom-left
    EXPECT_EQ(list.vertices[2].position, c.high);  // top-right
  }
  // The setter clamps the amount to 0, and an empty fill adds no quad at all, not one of zero
  // area.
  image->SetFillAmount(-1.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_TRUE(Frame().vertices.empty());
}

TEST_F(DrawListTest, BuiltInShapesDrawFromTheDiscTexture) {
  Image* image = MakeWith<Image>("Shape", canvas->gameObject(), {200, 100});
  image->SetShape(Image::Shape::Circle);
  const DrawList2D& circle = Frame();
  ASSERT_EQ(circle.vertices.size(), kVerticesPerQuad);
  ASSERT_NE(circle.commands[0].texture, nullptr);
  EXPECT_EQ(circle.vertices[0].uv, glm::vec2(0, 1)) << "the disc's bottom-left at the image's";

  image->SetShape(Image::Shape::RoundedRectangle);
  image->SetCornerRadius(20);
  const DrawList2D& rounded = Frame();
  EXPECT_EQ(rounded.vertices.size(), 9 * kVerticesPerQuad);
  // Corners are 20 units (10 pixels) square and take the disc's quarters.
  EXPECT_EQ(rounded.vertices[0].position, glm::vec2(220, 455));
  // The first of the nine quads is the bottom-left corner. It runs from (220, 455) to (230, 465),
  // and its inner end samples the disc's centre.
  EXPECT_EQ(rounded.vertices[2].position, glm::vec2(230, 465));
  EXPECT_EQ(rounded.vertices[2].uv, glm::vec2(0.5f, 0.5f));

  // The radius is held to half the height, 50 units, so the top and bottom rows meet and the
  // middle row has no height left. Its three quads are dropped: 9 - 3 = 6.
  image->SetCornerRadius(500);  // more than half the height: a stadium
  EXPECT_EQ(Frame().vertices.size(), 6 * kVerticesPerQuad);
}

TEST_F(DrawListTest, RawImagesAndSpritePartsShowTheirPartOfTheTexture) {
  // Texture coordinates count v from the texture's top row; rectangles count from its bottom.
  auto texture = std::make_shared<Texture>(4, 2, std::vector<uint8_t>(32, 255));
  RawImage* raw = MakeWith<RawImage>("Video", canvas->gameObject(), {100, 100});
  raw->SetTexture(texture);
  // Counted from the bottom, v runs from 0 to 0.5; counted from the top row it becomes 1 at the
  // lower edge and 0.5 at the upper one.
  raw->SetUvRect({0.5f, 0.0f, 0.5f, 0.5f});  // the bottom-right quarter
  Image* image = MakeWith<Image>("Icon", canvas->gameObject(), {100, 100});
  // Sprite rectangles are in texels: x from 0 to 2 of 4 gives u 0 to 0.5, and y from 1 to 2 of 2
  // gives v 0.5 at the lower edge and 0 at the upper.
  image->SetSprite(std::make_shared<Sprite>(texture, Rect{0, 1, 2, 1}));  // the top-left texels
  const DrawList2D& list = Frame();
  ASSERT_EQ(list.vertices.size(), 2 * kVerticesPerQuad);
  EXPECT_EQ(list.commands.size(), 1u) << "both draw from the same texture";
  EXPECT_EQ(list.commands[0].texture, texture.get());
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.5f, 1.0f));  // the raw image's bottom-left
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1.0f, 0.5f));  // and top-right
  EXPECT_EQ(list.vertices[6].uv, glm::vec2(0.0f, 0.5f));
  EXPECT_EQ(list.vertices[8].uv, glm::vec2(0.5f, 0.0f));
}

TEST_F(DrawListTest, TheDrawnTexturesOutliveTheirGraphicsHoldUntilTheNextFrame) {
  auto texture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(4, 255));
  // A weak pointer watches without owning. With the shared pointer moved into the image below,
  // expiry depends on the image and the draw list alone.
  const std::weak_ptr<Texture> watch = texture;
  RawImage* raw = MakeWith<RawImage>("Video", canvas->gameObject(), {100, 100});
  raw->SetTexture(std::move(texture));
  test.RunFrames(1);
  raw->SetTexture(nullptr);  // between frames: only the last list holds it now
  EXPECT_FALSE(watch.expired()) << "the renderer may still draw the last list";
  // The new frame replaces the list, and nothing in the scene shows the texture any more, so its
  // last owner lets go.
  test.RunFrames(1);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
