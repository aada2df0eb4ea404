/*
 * Tests how renderers share, copy and replace materials, and how materials load from JSON. The
 * fixture writes one material and a prefab whose two renderers both refer to it, then compares the
 * objects they return and the colours that reach the render frame. Separate tests cover float
 * properties by name or id, and loading a texture or a broken field.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/testing/TestRuntime.h"

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // The asset files are written before the runtime is created on their folder, since instantiating
  // the prefab reads both of them.
  void SetUp() override {
    assets.Write("Materials/Body.json", R"({"type": "Material", "_color": [1, 0, 0, 1], "_floats": {"_Amount": 0.25}})");
    assets.Write("Prefabs/Pair.json", R"({"name": "Pair", "children": [
      {"name": "A", "components": [{"type": "MeshRenderer", "_mesh": "Sphere", "_material": {"asset": "Materials/Body"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "_material": {"asset": "Materials/Body"}}]}]})");
    test = std::make_unique<TestRuntime>(assets.root());
    GameObject* pair = test->Instantiate("Prefabs/Pair");
    a = pair->transform().Find("A")->gameObject().GetComponent<MeshRenderer>();
    b = pair->transform().Find("B")->gameObject().GetComponent<MeshRenderer>();
  }

  // Runs a frame first so that the draw list reflects the latest colours. Only opaque draws are
  // searched, so a translucent renderer is reported as not drawn. ADD_FAILURE is used because an
  // ASSERT cannot stand in a function that returns a value.
  glm::vec4 DrawnColor(const Renderer* renderer) {
    test->RunFrames(1);
    for (const MeshDraw& d : test->render().lastFrame().opaque) {
      if (d.renderer == renderer) return d.color;
    }
    ADD_FAILURE() << renderer->name() << " was not drawn";
    return {};
  }

  // Declared before test, so it is destroyed after it and the folder outlives the runtime that
  // uses it.
  AssetFolder assets;
  std::unique_ptr<TestRuntime> test;
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
};

TEST_F(MaterialTest, RenderersShareTheLoadedMaterialUntilOneAsksForItsOwn) {
  // Loading the path again must give the very object the prefab's renderers hold, not an equal
  // copy.
  const std::shared_ptr<Material> loaded = Resources::Load<Material>("Materials/Body");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(a->sharedMaterial(), loaded);
  EXPECT_EQ(b->sharedMaterial(), loaded);
  EXPECT_EQ(a->meshType(), PrimitiveType::Sphere);

  // The first call copies the shared material and puts the copy in its place, so sharedMaterial()
  // returns the copy from then on. Colour and floats are carried over.
  const std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, loaded);
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(own->color(), loaded->color());
  EXPECT_FLOAT_EQ(own->GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(own->path(), "Materials/Body (Instance)");

  own->SetColor({0, 1, 0, 1});
  // Both are changed after the copy was made: a must show only its own green, while b, still on
  // the loaded material, turns blue.
  loaded->SetColor({0, 0, 1, 1});
  EXPECT_EQ(DrawnColor(a), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(DrawnColor(b), glm::vec4(0, 0, 1, 1)) << "a change to the shared material shows on all who share it";
  EXPECT_TRUE(test->errors().empty());
}

TEST_F(MaterialTest, SetMaterialHandsOverWithoutACopyAndNullFallsBackToTheDefault) {
  const auto assigned = std::make_shared<Material>(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  a->SetMaterial(assigned);
  // A material handed over by SetMaterial already counts as the renderer's own, so asking for it
  // makes no copy.
  EXPECT_EQ(a->material(), assigned);
  a->SetMaterial(nullptr);
  // Null stays visible as null here; the grey default of 0.85 is used only when drawing.
  EXPECT_EQ(a->sharedMaterial(), nullptr);
  EXPECT_EQ(DrawnColor(a), glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
  const std::shared_ptr<Material> fresh = a->material();
  ASSERT_TRUE(fresh) << "asking for its own material again gives a fresh default one";
  EXPECT_EQ(fresh->color(), glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
}

TEST_F(MaterialTest, TranslucentMaterialsAreDrawnAfterTheOpaqueOnes) {
  // Going through material() gives a its own copy, so the alpha of 0.5 moves only a to the
  // transparent list and b stays opaque.
  a->material()->SetColor({1, 1, 1, 0.5f});
  test->RunFrames(1);
  const RenderFrame& frame = test->render().lastFrame();
  ASSERT_EQ(frame.transparent.size(), 1u);
  EXPECT_EQ(frame.transparent[0].renderer, a);
  ASSERT_EQ(frame.opaque.size(), 1u);
  EXPECT_EQ(frame.opaque[0].renderer, b);
}

TEST(MaterialPropertyTest, FloatsByNameOrByIdUnsetOnesReadZero) {
  Material material;
  // The id belongs to the name and not to a material: asking again gives the same number, and
  // getting an id does not set the property.
  const int amount = Material::PropertyToID("_Amount");
  EXPECT_EQ(Material::PropertyToID("_Amount"), amount);
  EXPECT_NE(Material::PropertyToID("_Other"), amount);
  EXPECT_FALSE(material.HasProperty("_Amount"));
  EXPECT_FLOAT_EQ(material.GetFloat(amount), 0.0f);
  material.SetFloat(amount, 0.75f);
  EXPECT_TRUE(material.HasProperty("_Amount"));
  EXPECT_FLOAT_EQ(material.GetFloat("_Amount"), 0.75f);
  material.SetFloat("_Amount", 0.5f);
  EXPECT_FLOAT_EQ(material.GetFloat(amount), 0.5f);
  // An id that no name produced reads as 0, like an unset property.
  EXPECT_FLOAT_EQ(material.GetFloat(-3), 0.0f);
}

TEST(MaterialAssetTest, TexturesAndBrokenFieldsLoadOrFailClearly) {
  AssetFolder assets;
  // Two RGBA pixels, an opaque red and a blue with alpha 128. The partly transparent one would
  // reveal a load that changes colours by alpha.
  const RgbaImage dot{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
  assets.Write("Textures/Dot.png", PngFile::Encode(dot));
  assets.Write("Materials/Dotted.json", R"({"type": "Material", "_mainTexture": {"asset": "Textures/Dot"}})");
  assets.Write("Materials/Bad.json", R"({"type": "Material", "_floats": {"_Amount": "lots"}})");
  TestRuntime test(assets.root());
  const std::shared_ptr<Material> dotted = Resources::Load<Material>("Materials/Dotted");
  ASSERT_TRUE(dotted);
  ASSERT_TRUE(dotted->mainTexture());
  EXPECT_EQ(dotted->mainTexture()->width(), 2);
  EXPECT_EQ(dotted->mainTexture()->pixels(), dot.pixels);
  // One field of the wrong type fails the whole material instead of loading it in part. The reason
  // is kept under the asset's path and must name both the file and the field.
  EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
  const std::string why = Resources::LastError("Materials/Bad");
  EXPECT_NE(why.find("Materials/Bad.json"), std::string::npos) << why;
  EXPECT_NE(why.find("_Amount"), std::string::npos) << why;
}

}  // namespace
