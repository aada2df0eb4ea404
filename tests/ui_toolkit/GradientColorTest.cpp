/*
 * Checks how the gradient effect colours the vertices of images and texts, and how it recycles the
 * lists it works on. The fixture attaches the effect to a graphic on a canvas, runs a frame and
 * reads back the mesh the graphic builds, so colours are checked as the graphic produces them.
 * Some tests call the effect directly on their own vertices to reach a degenerate box or to repeat
 * the work without a rebuild. The last test exercises the object pool alone, including its answer
 * to a double release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"
#include "ui_toolkit/GradientColor.h"
#include "ui_toolkit/UIEffectListPool.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbox::Effects::GradientColor;
using Quillbox::Effects::UIEffectListPool;
using Quillbox::Effects::UIEffectObjectPool;

// White on the left leaves the vertical colour as it is, and grey on the right halves it: the top
// right corner becomes (0.5, 0, 0, 1).
const glm::vec4 kTop{1, 0, 0, 1}, kBottom{0, 0, 1, 1}, kLeft{1, 1, 1, 1}, kRight{0.5f, 0.5f, 0.5f, 1};

// Expected colours go through a conversion to 8 bits per channel, so they can be compared with
// vertex colours exactly.
glm::u8vec4 Color(const glm::vec4& c) { return ToColor32(c); }

class GradientColorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  template <class G>
  std::pair<G*, GradientColor*> Make(glm::vec2 size) {
    G* graphic = UiScene::MakeWith<G>("Graphic", canvas->gameObject(), size);
    GradientColor* effect = graphic->gameObject().template AddComponent<GradientColor>();
    effect->SetColorTop(kTop);
    effect->SetColorBottom(kBottom);
    return {graphic, effect};
  }
  // Runs a frame before asking for the mesh, so the component's start and the changes just made
  // are handled first. The result refers to the graphic's own list, which a later rebuild refills;
  // callers that need a snapshot copy it.
  const std::vector<UIVertex>& MeshOf(Graphic& graphic) {
    test.RunFrames(1);
    MeshContext context;
    context.rect = graphic.rectTransform()->rect();
    context.pixelsPerUnit = 0.5f;
    context.fonts = &test.ui().fonts();
    return graphic.Mesh(context);
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = UiScene::MakeCanvas();
};

TEST_F(GradientColorTest, ImageCornersTakeTheirColours) {
  auto [image, effect] = Make<Image>({200, 100});
  effect->SetColorLeft(kLeft);
  effect->SetColorRight(kRight);
  const std::vector<UIVertex> mesh = MeshOf(*image);
  // Two triangles of three vertices. Positions are relative to the centre, so the signs of x and y
  // tell the corner.
  ASSERT_EQ(mesh.size(), 6u);
  for (const UIVertex& v : mesh) {
    const bool top = v.position.y > 0, right = v.position.x > 0;
    SCOPED_TRACE(std::string(top ? "top " : "bottom ") + (right ? "right" : "left"));
    EXPECT_EQ(v.color, Color((top ? kTop : kBottom) * (right ? kRight : kLeft)));
  }

  // The offset is clamped to 1, which pushes the whole box to the top colour; the horizontal
  // factor still applies.
  effect->SetGradientOffsetVertical(3.0f);
  EXPECT_EQ(effect->GradientOffsetVertical(), 1.0f);
  for (const UIVertex& v : MeshOf(*image)) EXPECT_EQ(v.color, Color(kTop * (v.position.x > 0 ? kRight : kLeft)));
}

TEST_F(GradientColorTest, SplitGradientGivesEveryCharacterTheWholeRange) {
  auto [text, effect] = Make<Text>({600, 200});
  text->SetText("AgT");
  text->SetFontSize(80);
  // Returns the colours of the lowest and the highest vertex in [begin, end). The comparisons are
  // strict, so the first of several equal heights is taken. The range must not be empty.
  const auto lowestAndHighest = [](const std::vector<UIVertex>& mesh, size_t begin, size_t end) {
    size_t low = begin, high = begin;
    for (size_t i = begin; i < end; ++i) {
      if (mesh[i].position.y < mesh[low].position.y) low = i;
      if (mesh[i].position.y > mesh[high].position.y) high = i;
    }
    return std::make_pair(mesh[low].color, mesh[high].color);
  };

  std::vector<UIVertex> whole = MeshOf(*text);
  // Six vertices for each of the three characters, so character c owns the vertices from c * 6 up
  // to c * 6 + 6.
  ASSERT_EQ(whole.size(), 18u);
  const auto [lowest, highest] = lowestAndHighest(whole, 0, whole.size());
  EXPECT_EQ(lowest, Color(kBottom)) << "one box over the text: the lowest vertex is the bottom colour";
  EXPECT_EQ(highest, Color(kTop));
  int fullRangeCharacters = 0;
  for (size_t c = 0; c < 3; ++c) fullRangeCharacters += lowestAndHighest(whole, c * 6, c * 6 + 6) == std::make_pair(Color(kBottom), Color(kTop));
  EXPECT_LT(fullRangeCharacters, 3) << "'A' and 'T' stand above the descender of 'g'";

  effect->SetSplitTextGradient(true);
  const std::vector<UIVertex> split = MeshOf(*text);
  for (size_t c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(lowestAndHighest(split, c * 6, c * 6 + 6), std::make_pair(Color(kBottom), Color(kTop)));
  }
}

TEST_F(GradientColorTest, FlatBoxUsesTheOffsetAlone) {
  auto [image, effect] = Make<Image>({10, 10});
  test.RunFrames(1);
  std::vector<UIVertex> flat(6);
  // All six share y = 5, so the box has no height and a vertex has no relative position in it to
  // interpolate by.
  for (size_t i = 0; i < flat.size(); ++i) flat[i].position = {static_cast<float>(i), 5.0f, 0.0f};
  std::vector<UIVertex> shifted = flat;
  effect->ModVertices(&flat);
  for (const UIVertex& v : flat) EXPECT_EQ(v.color, Color(kBottom));
  effect->SetGradientOffsetVertical(0.25f);
  effect->ModVertices(&shifted);
  // With no height the offset is the whole blend factor: 0.25 gives (0.25, 0, 0.75, 1).
  for (const UIVertex& v : shifted) EXPECT_EQ(v.color, Color(glm::mix(kBottom, kTop, 0.25f)));
}

TEST_F(GradientColorTest, UnchangedValuesRebuildNothingAndWarmRebuildsAllocateNothing) {
  auto [image, effect] = Make<Image>({200, 100});
  MeshOf(*image);
  const uint64_t builds = image->meshBuilds();
  effect->SetColorTop(kTop);
  effect->SetGradientOffsetHorizontal(0.0f);
  effect->SetSplitTextGradient(false);
  MeshOf(*image);
  EXPECT_EQ(image->meshBuilds(), builds) << "setting a value to itself does not rebuild";

  // Once warm, rebuilds reuse the same pooled list and its memory.
  std::vector<UIVertex> mesh = MeshOf(*image);
  // A warm-up call, so that the pool has made its list and the list has grown before the counts
  // and addresses are recorded.
  effect->ModifyMesh(mesh);
  const int made = UIEffectListPool<UIVertex>::listPool().countAll();
  std::vector<UIVertex>* pooled = UIEffectListPool<UIVertex>::Get();
  const UIVertex* memory = pooled->data();
  const size_t capacity = pooled->capacity();
  // Handed back at once, so that the effect can borrow this very list in the loops below.
  UIEffectListPool<UIVertex>::Release(pooled);
  const UIVertex* meshMemory = mesh.data();
  for (int i = 0; i < 50; ++i) effect->ModifyMesh(mesh);
  for (int i = 0; i < 5; ++i) {
    // Starts with the bottom colour because the top is currently kTop; alternating from there
    // makes each round a real change that forces a rebuild.
    effect->SetColorTop(i % 2 ? kTop : kBottom);
    MeshOf(*image);
  }
  EXPECT_EQ(UIEffectListPool<UIVertex>::listPool().countAll(), made);
  // Nothing is still on loan, so the effect returned each list it took.
  EXPECT_EQ(UIEffectListPool<UIVertex>::listPool().countActive(), 0);
  pooled = UIEffectListPool<UIVertex>::Get();
  EXPECT_EQ(pooled->data(), memory);
  EXPECT_EQ(pooled->capacity(), capacity);
  EXPECT_TRUE(pooled->empty());
  UIEffectListPool<UIVertex>::Release(pooled);
  EXPECT_EQ(mesh.data(), meshMemory) << "the graphic's own list is refilled in place";
}

TEST(UIEffectObjectPoolTest, ReusesReleasedItemsAndRefusesADoubleRelease) {
  std::vector<std::string> errors;
  const int listener = Debug::AddListener([&](Debug::Level level, const std::string& message) {
    if (level == Debug::Level::Error) errors.emplace_back(message);
  });
  // The callback empties the list, which is why the 1, 2, 3 written below are gone when the same
  // list is handed out again.
  UIEffectObjectPool<std::vector<int>> pool(nullptr, [](std::vector<int>& list) { list.clear(); });
  std::vector<int>* list = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  list->assign({1, 2, 3});
  pool.Release(list);
  std::vector<int>* again = pool.Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(pool.countAll(), 1);

  pool.Release(again);
  // The second release is reported and otherwise ignored. If the list were stored twice, two later
  // callers could be given the same one.
  pool.Release(again);
  EXPECT_EQ(errors, (std::vector<std::string>{"Error Interno. Intentando destruir el objeto que ya se ha lanzado de la piscina."}));
  EXPECT_EQ(pool.countInactive(), 1);
  // The listener refers to the local errors vector, so it must be removed before the test returns.
  Debug::RemoveListener(listener);
}

}  // namespace
