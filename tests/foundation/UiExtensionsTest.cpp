/*
 * Drives the colour and size helpers for UI graphics against a real canvas in a headless runtime.
 * Some tests read the component's state straight back, while others run frames and inspect the
 * vertices that were drawn. The fixture supplies the canvas, and each graphic under test is made
 * as a child of it.
 */
#include <gtest/gtest.h>

#include "foundation/UiExtensions.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Quillbase::Extensions;

class UiExtensionsTest : public ::testing::Test {
 protected:
  UiExtensionsTest() {
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
  }
  // Every graphic starts at 200 by 100, with its RectTransform added before the graphic itself.
  // The caller gets a plain pointer and does not delete the object.
  template <class T>
  T* Make(const char* name) {
    GameObject* go = GameObject::Create(name, &canvas->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    return go->AddComponent<T>();
  }

  // Declared before the canvas because members are initialised in this order: the runtime has to
  // exist when the canvas object is created.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  GameObject* canvas = GameObject::Create("Canvas");
};

TEST_F(UiExtensionsTest, AlphaAndBrightnessEachKeepTheOtherChannels) {
  Image* image = Make<Image>("Image");
  RawImage* raw = Make<RawImage>("Raw");
  for (Graphic* g : std::initializer_list<Graphic*>{image, raw}) {
    g->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    ModifyAlpha(*g, 0.25f);
    EXPECT_EQ(g->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    ModifyBrightness(*g, 0.5f);
    // Brightness overwrites red, green and blue with one value instead of scaling them, so 0.2,
    // 0.4, 0.6 all become 0.5 while alpha keeps its 0.25.
    EXPECT_EQ(g->color(), glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
    ModifyAlpha(*g, 1.5f);  // stored as given; drawing clamps
    EXPECT_EQ(g->color().a, 1.5f);
  }
}

TEST_F(UiExtensionsTest, AChangedAlphaIsDrawnOnTheNextFrame) {
  Image* image = Make<Image>("Image");
  // Draws the image once with its original colour, so the second frame passes only if the later
  // change reaches the draw list.
  test.RunFrames(1);
  ModifyAlpha(*image, 0.0f);
  test.RunFrames(1);
  ASSERT_FALSE(test.ui().drawList().vertices.empty());
  EXPECT_EQ(test.ui().drawList().vertices[0].color.a, 0.0f);
}

TEST_F(UiExtensionsTest, WidthAndHeightReplaceOneSideWhateverTheAnchors) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax;
  };
  const Case cases[] = {{"fixed", {0.5f, 0.5f}, {0.5f, 0.5f}},
                        {"stretched", {0, 0}, {1, 1}},
                        {"stretched across", {0.25f, 0.5f}, {0.75f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = Make<Image>(c.name)->rectTransform();
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetAnchoredPosition({30, -40});
    // The anchors are set first, and the size is read as the resulting rect, so the same
    // expectations hold for fixed and stretched anchors. Only the height measured here has to
    // survive the width change.
    const Rect before = rect->rect();
    ModifyWidth(*rect, 321.0f);
    EXPECT_FLOAT_EQ(rect->rect().width, 321.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, before.height);
    ModifyHeight(*rect, 12.5f);
    EXPECT_FLOAT_EQ(rect->rect().height, 12.5f);
    EXPECT_FLOAT_EQ(rect->rect().width, 321.0f);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(30, -40));
  }
}

TEST_F(UiExtensionsTest, AZeroOrNegativeWidthDrawsAnEmptyOrMirroredQuadWithoutHarm) {
  Image* image = Make<Image>("Gauge");
  ModifyWidth(*image->rectTransform(), 0.0f);
  test.RunFrames(1);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 0.0f);
  ModifyWidth(*image->rectTransform(), -50.0f);
  test.RunFrames(1);
  const DrawList2D& list = test.ui().drawList();
  // The image is the only graphic on the canvas, so the list holds a single quad of two triangles.
  // The assertion also guards the vertex indices read below.
  ASSERT_EQ(list.vertices.size(), 6u);
  EXPECT_FLOAT_EQ(list.vertices[2].position.x - list.vertices[0].position.x, 25.0f) << "50 units, half a pixel each";
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
