// The game draws a real frame of RenderTestScene (and of DepthTestScene: sky, fog and a blob
// shadow; and of stage 1 waiting for its first touch, with the banner) under Xvfb; the checks
// read its pixels. The pictures stay in the build folder (artifacts/render_test.png,
// depth_test.png, banner_test.png) for a look after the run. Each check is a test of
// its own over the one picture its suite takes in SetUpTestSuite.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <glm/vec2.hpp>

#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/testing/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const glm::vec3 kFogColor{0.62f, 0.8f, 0.95f};  // RenderTestScene's fog and camera background

struct Shot {
  int exitStatus = -1;
  std::string output;
  std::optional<RgbaImage> image;
  std::string readError;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// `arguments` pick what to draw and when, e.g. "--scene RenderTestScene --at 0.5".
Shot TakeShot(const std::string& arguments, const std::string& pictureName) {
  Shot shot;
  const fs::path artifacts = NOZZLE_ARTIFACTS_DIR;
  fs::create_directories(artifacts);
  const fs::path picture = artifacts / pictureName;
  fs::remove(picture);
  std::string data = (fs::temp_directory_path() / "nozzle-smoke-XXXXXX").string();
  if (!mkdtemp(data.data())) return shot;
  // Mesa's llvmpipe and the D-Bus connection SDL opens keep allocations for the life of the
  // process, which LeakSanitizer reports; only leak detection is off, every other check stays.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 540x960x24' " +
                              Quoted(NOZZLE_GAME_BINARY) + " " + arguments + " --screenshot " +
                              Quoted(picture.string()) + " --data-dir " + Quoted(data) + " 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe)) shot.output += chunk.data();
    const int status = pclose(pipe);
    shot.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::remove_all(data);
  shot.image = PngFile::Read(picture.string(), shot.readError);
  return shot;
}

glm::vec3 MeanColor(const RgbaImage& image, glm::vec2 screen, int radius) {
  // Screen pixels count from the bottom row; the image's rows from the top.
  const int cx = static_cast<int>(screen.x);
  const int cy = image.height - 1 - static_cast<int>(screen.y);
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
      sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
      ++count;
    }
  }
  return sum / static_cast<float>(count);
}

float Luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// One picture a suite, taken once before its tests: Suite gives the game's arguments and the picture file.
template <class Suite>
class ShotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return;
    shot = new Shot(TakeShot(Suite::kArguments, Suite::kPicture));
  }
  static void TearDownTestSuite() {
    delete shot;
    shot = nullptr;
  }
  void SetUp() override {
    if (!shot) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    ASSERT_EQ(shot->exitStatus, 0) << shot->output;
    ASSERT_TRUE(shot->image) << shot->readError;
  }
  static inline Shot* shot = nullptr;
};

class WindowSmokeTest : public ShotTest<WindowSmokeTest> {
 public:
  static constexpr const char* kArguments = "--scene RenderTestScene --at 0.5";
  static constexpr const char* kPicture = "render_test.png";

 protected:
  // Where a point of one of the scene's objects lands on the screen, from the same scene file.
  static glm::vec2 OnScreen(const glm::vec3& localPoint, const std::string& objectName = "Box") {
    TestRuntime scene(NOZZLE_ASSETS_DIR);
    EXPECT_TRUE(scene.LoadScene("RenderTestScene"));
    const Transform* object = nullptr;
    ForEachActiveObject([&](GameObject& go) {
      if (go.name() == objectName) object = &go.transform();
      return object == nullptr;
    });
    const Camera* camera = Camera::main();
    if (!object || !camera) {
      ADD_FAILURE() << "RenderTestScene needs its " << objectName << " and a main camera";
      return {};
    }
    return glm::vec2(camera->WorldToScreenPoint(object->TransformPoint(localPoint), {kWidth, kHeight}));
  }
};

TEST_F(WindowSmokeTest, TheFrameIsWrittenAtTheWindowSize) {
  EXPECT_EQ(shot->image->width, kWidth);
  EXPECT_EQ(shot->image->height, kHeight);
}

// The top of the view looks past everything: only the background, which matches the fog.
TEST_F(WindowSmokeTest, TheEmptyFarAreaShowsTheFogColour) {
  for (int x = 20; x < kWidth; x += 100) {
    for (int y = kHeight - 20; y > kHeight - 120; y -= 30) {
      const glm::vec3 c = MeanColor(*shot->image, {x, y}, 2);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], kFogColor[i], 2.5f / 255.0f) << "at " << x << ", " << y;
    }
  }
}

// The sun shines from the left and above: the box's left face is lit, its right face in shade.
TEST_F(WindowSmokeTest, TheLitFaceOfTheBoxIsBrighterThanItsShadedFace) {
  const glm::vec2 litFace = OnScreen({0, 0, -0.5f});
  const glm::vec2 shadedFace = OnScreen({0.5f, 0, 0});
  ASSERT_LT(litFace.x, shadedFace.x) << "the lit face is on the left";
  const float lit = Luminance(MeanColor(*shot->image, litFace, 6));
  const float shaded = Luminance(MeanColor(*shot->image, shadedFace, 6));
  EXPECT_GT(lit, shaded + 0.15f) << "lit " << lit << ", shaded " << shaded;
  EXPECT_GT(shaded, 0.2f) << "the ambient light keeps the shaded face readable";
}

// The canvas is drawn over the scene: the white caption at the foot of the screen shows as a run of
// white pixels where only the green ground would be.
TEST_F(WindowSmokeTest, TheUiCaptionIsDrawnOverTheScene) {
  int white = 0;
  for (int x = 150; x < 390; ++x) {
    for (int y = 70; y < 130; ++y) {
      const glm::vec3 c = MeanColor(*shot->image, {x, y}, 0);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    }
  }
  EXPECT_GT(white, 300) << "white caption pixels";
}

// A world-space canvas is part of the scene: its magenta panel stands behind the box, which hides
// the panel's middle, while its ends and its top edge show beside and above the box.
TEST_F(WindowSmokeTest, AWorldSpaceSignIsHiddenWhereTheBoxStandsInFrontOfIt) {
  const auto magenta = [](const glm::vec3& c) { return c.r > 0.7f && c.g < 0.35f && c.b > 0.65f; };
  struct Case {
    const char* where;
    glm::vec3 signPoint;  // canvas units from the sign's centre
    bool shown;
  };
  for (const Case& c : {Case{"right end", {280, -30, 0}, true}, Case{"left end", {-280, -30, 0}, true},
                        Case{"top edge above the box", {0, 40, 0}, true}, Case{"middle, behind the box", {0, -30, 0}, false}}) {
    const glm::vec3 color = MeanColor(*shot->image, OnScreen(c.signPoint, "Sign"), 2);
    EXPECT_EQ(magenta(color), c.shown) << c.where << ": " << color.r << ", " << color.g << ", " << color.b;
  }
}

// DepthTestScene: a long green ground under a sky that deepens from the fog-coloured horizon
// to blue at the top, and a ball floating above the ground with its shadow below it.
class DepthSmokeTest : public ShotTest<DepthSmokeTest> {
 public:
  static constexpr const char* kArguments = "--scene DepthTestScene --at 0.5";
  static constexpr const char* kPicture = "depth_test.png";

 protected:
  // Where a world point lands on the screen, through the scene's own camera.
  static glm::vec2 OnScreen(const glm::vec3& world) {
    TestRuntime scene(NOZZLE_ASSETS_DIR);
    EXPECT_TRUE(scene.LoadScene("DepthTestScene"));
    const Camera* camera = Camera::main();
    if (!camera) {
      ADD_FAILURE() << "DepthTestScene needs a main camera";
      return {};
    }
    return glm::vec2(camera->WorldToScreenPoint(world, {kWidth, kHeight}));
  }
  static glm::vec3 At(const glm::vec2& screen, int radius = 3) { return MeanColor(*shot->image, screen, radius); }

  static constexpr glm::vec3 kFog{0.85f, 0.9f, 0.98f};  // also the sky's horizon
  static constexpr glm::vec3 kCamera{0.0f, 3.0f, -8.0f};
};

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

TEST_F(DepthSmokeTest, TheSkyDeepensFromTheHorizonToTheTopOfTheScreen) {
  const glm::vec2 aboveHorizon = OnScreen(kCamera + glm::vec3(0.0f, 0.05f, 1.0f) * 200.0f);
  const glm::vec3 nearHorizon = At(aboveHorizon);
  const glm::vec3 top = At({kWidth / 2.0f, kHeight - 6.0f});
  EXPECT_LT(Distance(nearHorizon, kFog), 0.08f) << "the horizon meets the fog";
  EXPECT_LT(Luminance(top), Luminance(nearHorizon) - 0.15f) << "deeper above";
  EXPECT_GT(top.b, top.r + 0.2f) << "and blue";
}

TEST_F(DepthSmokeTest, TheFarGroundFadesIntoTheFogWhileTheNearGroundKeepsItsColour) {
  const glm::vec3 far = At(OnScreen({4.0f, 0.0f, 150.0f}));
  const glm::vec3 near = At(OnScreen({4.0f, 0.0f, -3.0f}));
  EXPECT_LT(Distance(far, kFog), 0.05f) << "150 m away";
  EXPECT_GT(Distance(near, kFog), 0.2f) << "5 m away";
  EXPECT_GT(near.g, near.r + 0.2f) << "the green ground";
}

TEST_F(DepthSmokeTest, TheFloatingBallCastsASoftDarkDiscOnTheGroundBelowIt) {
  const float under = Luminance(At(OnScreen({0.0f, 0.0f, 0.0f})));
  const float rim = Luminance(At(OnScreen({0.8f, 0.0f, 0.0f})));  // of a disc 1.3 in radius
  const float beside = Luminance(At(OnScreen({3.5f, 0.0f, 0.0f})));
  EXPECT_LT(under, 0.75f * beside) << "dark at its core";
  EXPECT_GT(rim, under + 0.05f) << "softer toward its rim";
  EXPECT_LT(rim, beside) << "but not gone before it";
}

// Stage 1 after its fade-in, waiting for the first touch: the banner is up.
class BannerSmokeTest : public ShotTest<BannerSmokeTest> {
 public:
  static constexpr const char* kArguments = "--stage 1 --at 5";
  static constexpr const char* kPicture = "banner_test.png";

 protected:
  static constexpr int kStripHeight = 75;  // 150 units of a 1080 x 1920 screen, on 540 x 960
  static bool Black(const glm::vec3& c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }
};

// An opaque black strip across the foot of the screen, its label light on it, the course above.
TEST_F(BannerSmokeTest, TheBannerIsAnOpaqueBlackStripAtTheFootSayingAdvertisement) {
  for (const int x : {3, 60, kWidth - 4}) {
    for (const int y : {3, kStripHeight / 2, kStripHeight - 4}) {
      EXPECT_TRUE(Black(MeanColor(*shot->image, {x, y}, 1))) << "at " << x << ", " << y;
    }
    EXPECT_FALSE(Black(MeanColor(*shot->image, {x, kStripHeight + 4}, 1))) << "the course just above, at " << x;
  }
  int light = 0;
  for (int x = 150; x < 390; ++x) {
    for (int y = 10; y < kStripHeight - 10; ++y) light += Luminance(MeanColor(*shot->image, {x, y}, 0)) > 0.5f ? 1 : 0;
  }
  EXPECT_GT(light, 150) << "the label's pixels";
  EXPECT_LT(light, 3000) << "and only those";
}

}  // namespace
