/*
 * Loads UI from JSON prefabs written to an asset folder and checks both the working result and the
 * errors for bad data. The fixture registers a listener type and writes the images and the good
 * prefab, which the runtime then reads by path without the file extension. One test follows that
 * prefab from loading through pointer input to the draw list; the other feeds in broken components
 * and looks up the load error by path.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {

// The target of the listeners wired in the test prefab.
class ClickCounter final : public Behaviour {
 public:
  // The names given here are what the prefab's "method" entries refer to. Renaming one without
  // changing the JSON leaves the listener unresolvable.
  static void Describe(TypeBuilder<ClickCounter>& t) {
    t.Method("Count", &ClickCounter::Count).Method("Pressed", &ClickCounter::Pressed);
  }
  void Count() { ++clicks; }
  void Pressed(const PointerEventData& e) { pressedAt = e.position; }
  int clicks = 0;
  // Starts at a value that differs from the tested press position, so a callback that never ran
  // can't pass for one that did.
  glm::vec2 pressedAt{-1.0f};
};

// Listener targets are written as an at sign, the object's name, a colon and the component type.
// Counter is a sibling of Button, so the reference has to be resolved across the prefab and not
// just within one object.
constexpr const char* kHud = R"({
  "name": "Hud",
  "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "_sortingOrder": 3},
    {"type": "CanvasScaler", "_matchWidthOrHeight": 1}, {"type": "CanvasGroup", "_alpha": 0.5}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Button", "transform": {"position": [100, 0, 0]},
     "components": [
       {"type": "RectTransform", "_sizeDelta": [300, 120]},
       {"type": "Image", "_sprite": {"asset": "Sprites/Dot"}, "_color": [1, 0.5, 0, 1]},
       {"type": "Button", "_onClick": [{"target": "@Counter:ClickCounter", "method": "Count"}]},
       {"type": "EventTrigger", "_triggers": [
         {"eventID": "PointerDown", "callback": [{"target": "@Counter:ClickCounter", "method": "Pressed"}]}]}],
     "children": [
       {"name": "Label", "components": [
         {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
         {"type": "Text", "_text": "<b>OK</b>", "_fontSize": 48, "_alignment": "MiddleCenter", "_raycastTarget": false}]}]}]
})";

class PrefabUiTest : public ::testing::Test {
 protected:
  PrefabUiTest() {
    // The type has to be registered before a prefab that names it is loaded.
    TypeRegistry::Instance().Add<ClickCounter>("ClickCounter");
    // Four pixels of four channels make 16 bytes, all 255: opaque white, so the image's own colour
    // passes through unchanged.
    RgbaImage dot{2, 2, std::vector<uint8_t>(16, 255)};
    assets.Write("Sprites/Dot.png", PngFile::Encode(dot));
    assets.Write("Sprites/Broken.png", "not a png");
    assets.Write("Prefabs/Hud.json", kHud);
  }

  // The folder must be declared before the runtime, which takes its root path when constructed.
  AssetFolder assets;
  TestRuntime test{assets.root()};
};

TEST_F(PrefabUiTest, AHudFromDataDrawsAndTakesClicks) {
  GameObject* hud = test.Instantiate("Prefabs/Hud");
  // The first recorded error is printed on failure, since a null result alone doesn't say what was
  // wrong in the data.
  ASSERT_NE(hud, nullptr) << (test.errors().empty() ? "" : test.errors().front());
  ClickCounter* counter = hud->transform().Find("Counter")->gameObject().GetComponent<ClickCounter>();
  Image* image = hud->transform().Find("Button")->gameObject().GetComponent<Image>();
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite(), Resources::Load<Sprite>("Sprites/Dot"));
  EXPECT_EQ(image->sprite()->texture(), Resources::Load<Texture>("Sprites/Dot")) << "one texture per file";

  // The scaler matches height, 960 / 1920 = 0.5, so the button's centre lies at 270 + 100 * 0.5 =
  // 320 across.
  const glm::vec2 centre(320, 480);  // 100 units right of the middle, at half a pixel a unit
  test.PointerMove(centre);
  test.PointerDown(centre);
  test.RunFrames(1);
  test.PointerUp();
  test.RunFrames(1);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->pressedAt, centre);

  const DrawList2D& list = test.ui().drawList();
  // One command for the button's image and one for the label. The markup in the label adds no
  // quads, so its two letters need 12 indices.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, image->sprite()->texture().get());
  EXPECT_EQ(list.commands[1].indexCount, 2u * 6u) << "the two letters of the label";
  EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 1e-6f) << "the group's alpha";
  // The authored green of 0.5 is multiplied by the highlight tint, giving 0.48. The tint leaves
  // alpha alone, so the line above sees only the group's 0.5.
  EXPECT_NEAR(list.vertices[0].color.g, 0.5f * 0.96f, 1.0f / 255.0f) << "highlighted while the pointer is over it";
  // The button covers x 245 to 395 and y 450 to 510 in pixels, so this point is well off it and
  // the tint must go.
  test.PointerMove({10, 10});
  test.RunFrames(1);
  EXPECT_NEAR(test.ui().drawList().vertices[0].color.g, 0.5f, 1.0f / 255.0f);
  EXPECT_TRUE(test.errors().empty());
}

// One bad component makes the whole prefab load return null; no partly built object comes back.
// The messages are matched by fragment, so their remaining wording is free to change.
TEST_F(PrefabUiTest, BrokenUiDataIsALoadErrorNamingWhatIsWrong) {
  struct Case {
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"type": "Image", "_fillMethod": "Diagonal"})", "expected one of Horizontal, Vertical"},
      {R"({"type": "Image", "_sprite": {"asset": "Sprites/Missing"}})", "asset 'Sprites/Missing' is missing"},
      {R"({"type": "Image", "_sprite": {"asset": "Sprites/Broken"}})", "Sprites/Broken"},
      {R"({"type": "EventTrigger", "_triggers": [{"eventID": "PointerClick", "when": 1}]})", "has no field 'when'"},
      {R"({"type": "EventTrigger", "_triggers": [{"eventID": "Hover"}]})", "expected one of PointerEnter"},
      {R"({"type": "Text", "_alignment": "Middle"})", "expected one of UpperLeft"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own path, so the error looked up below belongs to this case and not to an
    // earlier one.
    const std::string path = "Prefabs/Bad" + std::to_string(n++);
    assets.Write(path + ".json", std::string(R"({"name": "Bad", "components": [)") + c.component + "]}");
    EXPECT_EQ(Resources::Load<Prefab>(path), nullptr) << c.component;
    const std::string why = Resources::LastError(path);
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.component << " gave: " << why;
  }
}

}  // namespace
