/*
 * Tests what the render system collects for a frame, without looking at pixels: draws, camera and
 * light setup, overlays and effect vertices are read from lastFrame after RunFrames. Changes to
 * objects therefore show only once another frame has run. Objects are made after the TestRuntime
 * and are looked up by pointer in the frame. The later tests cover the camera's coordinate
 * conversions and PNG loading, where small images are encoded and then damaged byte by byte to
 * reach particular refusals.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/testing/TestRuntime.h"

namespace {

// The tag matters as much as the component: CameraTest expects Camera::main to find the camera
// made here. Call it only after a TestRuntime exists.
GameObject* MainCamera(const glm::vec3& position) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition(position);
  return camera;
}

// Looks only in the opaque list, so it suits renderers whose draws are expected there.
bool Drawn(const RenderFrame& frame, const Renderer* renderer) {
  for (const MeshDraw& d : frame.opaque) {
    if (d.renderer == renderer) return true;
  }
  return false;
}

TEST(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  GameObject* parent = GameObject::Create("Parent");
  auto* shown = GameObject::Create("Shown", &parent->transform())->AddComponent<MeshRenderer>();
  auto* switchedOff = GameObject::Create("Off")->AddComponent<MeshRenderer>();
  switchedOff->SetEnabled(false);
  test.RunFrames(1);
  EXPECT_TRUE(Drawn(test.render().lastFrame(), shown));
  EXPECT_FALSE(Drawn(test.render().lastFrame(), switchedOff));
  // Both conditions are swapped at once: the child's own renderer stays enabled and must vanish
  // because of its parent, while the other comes back.
  parent->SetActive(false);
  switchedOff->SetEnabled(true);
  test.RunFrames(1);
  EXPECT_FALSE(Drawn(test.render().lastFrame(), shown)) << "an inactive parent hides its children";
  EXPECT_TRUE(Drawn(test.render().lastFrame(), switchedOff));
  // This test makes no camera, so the draws above are collected even when the frame has none.
  EXPECT_FALSE(test.render().lastFrame().setup.hasCamera);
}

TEST(RenderSystemTest, TheSceneSetsCameraLightFogAndAmbient) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  ASSERT_TRUE(test.LoadScene("RenderTestScene"));
  test.RunFrames(1);
  const FrameSetup& s = test.render().lastFrame().setup;
  ASSERT_TRUE(s.hasCamera);
  EXPECT_EQ(s.background, glm::vec4(0.62f, 0.8f, 0.95f, 1.0f));
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogColor, glm::vec3(0.62f, 0.8f, 0.95f));
  EXPECT_FLOAT_EQ(s.fogDensity, 0.03f);
  EXPECT_EQ(s.ambient, glm::vec3(0.42f, 0.47f, 0.58f));
  EXPECT_EQ(s.lightColor, glm::vec3(1.0f, 0.95f, 0.84f));
  // The direction is computed from the light's rotation, so it gets a tolerance, unlike the
  // colours, which must match exactly.
  EXPECT_LT(glm::distance(s.lightDirection, glm::normalize(glm::vec3(1, -1, 0))), 1e-4f);
  EXPECT_EQ(s.width, Screen::width());
  EXPECT_GT(test.render().lastFrame().opaque.size(), 10u);
  EXPECT_TRUE(test.errors().empty());
}

TEST(RenderSystemTest, LightIntensityScalesItsColourAndASceneLoadResetsTheLook) {
  AssetFolder assets;
  assets.Write("Scenes/Foggy.json", R"({"name": "Foggy", "children": [
    {"name": "Look", "components": [{"type": "SceneRenderSettings", "_fog": true, "_fogDensity": 0.2}]},
    {"name": "Sun", "components": [{"type": "Light", "_color": [1, 0.5, 0.5, 1], "_intensity": 0.5}]}]})");
  assets.Write("Scenes/Plain.json", R"({"name": "Plain", "children": [{"name": "Nothing"}]})");
  TestRuntime test(assets.root());
  ASSERT_TRUE(test.LoadScene("Foggy"));
  test.RunFrames(1);
  EXPECT_TRUE(RenderSettings::fog());
  // The colour (1, 0.5, 0.5) times the intensity 0.5 gives (0.5, 0.25, 0.25); the fourth component
  // is not part of the light colour.
  EXPECT_EQ(test.render().lastFrame().setup.lightColor, glm::vec3(0.5f, 0.25f, 0.25f));
  // Plain has no render settings and no light, so fog, density and light colour must return to
  // defaults instead of staying as Foggy left them.
  ASSERT_TRUE(test.LoadScene("Plain"));
  test.RunFrames(1);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.01f);
  EXPECT_EQ(test.render().lastFrame().setup.lightColor, glm::vec3(0.0f)) << "no light, no light colour";
}

TEST(RenderSystemTest, OverlaysAreDrawnSubmittedFirstThenSourcesInOrder) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  const DrawList2D* ui = &test.ui().drawList();  // the systems' own source, added first
  DrawList2D hud, panel, submitted;
  // The single vertex marks this list, because the frame holds a copy whose address cannot be
  // compared.
  submitted.vertices.push_back({{1, 2}, {0, 0}, {1, 1, 1, 1}});
  int hudCalls = 0;
  bool panelOpen = true;
  // The source returns the address of a local list, and the frame keeps that pointer, so the list
  // has to outlive the checks.
  const int hudSource = test.render().AddOverlaySource([&]() -> const DrawList2D* {
    ++hudCalls;
    return &hud;
  });
  test.render().AddOverlaySource([&]() -> const DrawList2D* { return panelOpen ? &panel : nullptr; });
  // Submitted last but expected first: submissions go before the sources, and sources keep the
  // order in which they were added.
  test.render().SubmitOverlay(submitted);
  test.RunFrames(1);
  const std::vector<const DrawList2D*>& first = test.render().lastFrame().overlays;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0]->vertices.size(), 1u) << "a copy of the submitted list";
  EXPECT_EQ(first[1], ui);
  EXPECT_EQ(first[2], &hud);
  EXPECT_EQ(first[3], &panel);
  panelOpen = false;
  test.RunFrames(1);
  EXPECT_EQ(test.render().lastFrame().overlays, (std::vector<const DrawList2D*>{ui, &hud}))
      << "a submission lasts one frame; a source returning null is skipped";
  test.render().RemoveOverlaySource(hudSource);
  panelOpen = true;
  test.RunFrames(1);
  // The source was asked once in each of the first two frames and not in the third, after its
  // removal.
  EXPECT_EQ(hudCalls, 2);
  EXPECT_EQ(test.render().lastFrame().overlays, (std::vector<const DrawList2D*>{ui, &panel}));
}

TEST(RenderSystemTest, ALineIsACameraFacingStripOfItsWidth) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  // The camera is straight in front of the line on the z axis, so a strip turned towards it lies
  // in the plane z = 0.
  MainCamera({0, 0, -10});
  GameObject* fuse = GameObject::Create("Fuse");
  auto* line = fuse->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetWidth(0.2f);
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  fuse->transform().SetPosition({0, 2, 0});
  // With world space off, points follow the object: (1, 1, 0) moved by (0, 2, 0) is (1, 3, 0).
  EXPECT_EQ(line->WorldPositions()[2], glm::vec3(1, 3, 0));
  fuse->transform().SetPosition({0, 0, 0});
  test.RunFrames(1);
  const std::vector<EffectVertex>& strip = test.render().lastFrame().effects;
  ASSERT_EQ(strip.size(), 12u);  // two segments of two triangles
  // The first two vertices are the two edges at the line's start, so their distance is the width.
  EXPECT_NEAR(glm::distance(strip[0].position, strip[1].position), 0.2f, 1e-5f);
  EXPECT_NEAR(strip[0].position.z, 0.0f, 1e-5f) << "seen straight on, the strip lies flat to the camera";
  EXPECT_EQ(strip[0].color, line->color());
  line->SetPositionCount(1);
  test.RunFrames(1);
  EXPECT_TRUE(test.render().lastFrame().effects.empty()) << "one point draws nothing";
  // Reading a point past the end gives zero and logs one error, with the index and the current
  // count in it.
  EXPECT_EQ(line->GetPosition(3), glm::vec3(0.0f));
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("point 3 does not exist; the line has 1"), std::string::npos) << test.errors()[0];
}

TEST(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  GameObject* object = MainCamera({1, 4, -6});
  // Pitch and yaw are both set, so a conversion that ignores the camera's rotation cannot pass.
  object->transform().SetEulerAngles({20, -10, 0});
  const Camera& camera = *object->GetComponent<Camera>();
  const glm::vec2 screen{540, 960};
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 5), glm::vec3(-3, 0.5f, 12)}) {
    // The result's z has to carry depth; without it the way back could not tell the points along
    // one line of sight apart.
    const glm::vec3 pixel = camera.WorldToScreenPoint(world, screen);
    EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(pixel, screen), world), 1e-3f);
  }
  EXPECT_EQ(Camera::main(), &camera);
}

// The bytes are a std::string because PNG data contains nul bytes, which would cut a C string
// short.
struct Damage {
  const char* name;
  const char* expected;  // in the error text
  std::string bytes;
};
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class TextureLoaderTest : public ::testing::TestWithParam<Damage> {};

TEST(PngTextureTest, APngLoadsAsRgbaPixels) {
  AssetFolder assets;
  // One pixel wide and two high, so swapped sides would show. The second pixel's alpha of 70 shows
  // that transparency is kept and the colours are not multiplied by it.
  const RgbaImage image{1, 2, {10, 20, 30, 255, 40, 50, 60, 70}};
  assets.Write("Textures/Two.png", PngFile::Encode(image));
  TestRuntime test(assets.root());
  const std::shared_ptr<Texture> texture = Resources::Load<Texture>("Textures/Two");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->pixels(), image.pixels);
}

TEST_P(TextureLoaderTest, ABrokenPngIsAClearErrorNamingTheFile) {
  const Damage& damage = GetParam();
  AssetFolder assets;
  assets.Write("Textures/Broken.png", damage.bytes);
  TestRuntime test(assets.root());
  EXPECT_EQ(Resources::Load<Texture>("Textures/Broken"), nullptr);
  const std::string why = Resources::LastError("Textures/Broken");
  EXPECT_NE(why.find("Textures/Broken.png"), std::string::npos) << why;
  EXPECT_NE(why.find(damage.expected), std::string::npos) << why;
  // The failed load must be logged exactly once, although LastError reports it as well.
  ASSERT_EQ(test.errors().size(), 1u);
}

std::string Truncated() {
  const RgbaImage image{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
  // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep a whole header and cut
  // off inside the next chunk.
  return PngFile::Encode(image).substr(0, 40);
}

std::string Huge() {
  std::string png = PngFile::Encode(RgbaImage{1, 1, {0, 0, 0, 255}});
  // The width is four bytes from offset 16, highest first, so a 1 at offset 17 adds 65536. The
  // header's checksum is not recomputed, so the size message must win over any complaint about it.
  png[17] = 0x01;  // the header's width becomes 65537 pixels
  return png;
}

// A header of 8192 x 8192 RGBA with `bits` per sample over a few bytes of data: within the side
// limit, but the decoder would reserve a gigabyte or two before finding the data missing.
std::string WideHeader(char bits) {
  std::string png = PngFile::Encode(RgbaImage{1, 1, {0, 0, 0, 255}});
  // 0x2000 is 8192, the largest side allowed. Width is at offset 16, height at 20 and the bits per
  // sample at 24. The finished pixels alone take 256 MiB at 8 bits, below the 320 MiB in the
  // expected message, so the loader has to count more than those.
  const std::string side("\x00\x00\x20\x00", 4);
  png.replace(16, 4, side);
  png.replace(20, 4, side);
  png[24] = bits;
  return png;
}

// A small image whose data chunk claims 2 GiB: the decoder would reserve that before reading.
std::string ChunkPastTheEnd() {
  std::string png = PngFile::Encode(RgbaImage{1, 1, {0, 0, 0, 255}});
  // Offset 33 follows the 8-byte signature and the 25-byte header chunk. 0x7ffffff0 is 2147483632,
  // the number the error has to quote.
  png.replace(33, 4, std::string("\x7f\xff\xff\xf0", 4));  // the length of the chunk after the header
  return png;
}

// The damaged images are built when the cases are registered, before any test body runs, so
// PngFile::Encode has to work without a runtime. The names become part of the test names and must
// stay unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Png, TextureLoaderTest,
                         ::testing::Values(Damage{"NotAPng", "is not a PNG file", "GIF89a, not a PNG"},
                                           Damage{"Empty", "is not a PNG file", ""},
                                           Damage{"CutShort", "is a damaged PNG", Truncated()},
                                           Damage{"TooLarge", "at most 8192 per side", Huge()},
                                           Damage{"TooMuchMemory8Bit", "more than the 320 MiB", WideHeader(8)},
                                           Damage{"TooMuchMemory16Bit", "more than the 320 MiB", WideHeader(16)},
                                           Damage{"ChunkPastTheEnd", "a chunk claims 2147483632 bytes, more than the file holds",
                                                  ChunkPastTheEnd()}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
