// Blob shadows: where each disc lies (on the solid below, never a trigger; none over a hole or
// too high), how it widens and fades with height and follows scale, that it finds new ground
// once the old is gone, and that a frame nobody draws never looks for the ground.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Shared by Caster and the expected radii, so the two cannot drift apart.
constexpr float kRadius = 0.5f;

// The collider is centred on the object and size is its full extent, so a box at y -0.5 with
// height 1 has its top at 0.
GameObject* Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size, bool trigger = false) {
  GameObject* box = GameObject::Create(name);
  box->transform().SetPosition(centre);
  auto* collider = box->AddComponent<BoxCollider>();
  collider->SetSize(size);
  collider->SetIsTrigger(trigger);
  return box;
}

// Adds a shadow but no collider, so one caster cannot serve as the ground under another.
BlobShadow* Caster(const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f)) {
  GameObject* caster = GameObject::Create("Caster");
  caster->transform().SetPosition(at);
  caster->transform().SetLocalScale(scale);
  auto* shadow = caster->AddComponent<BlobShadow>();
  shadow->SetRadius(kRadius);
  return shadow;
}

// Finds the disc by the caster's address and returns a copy, or nothing if that caster drew no
// disc in this frame.
std::optional<BlobShadowDraw> DrawnFor(const RenderFrame& frame, const BlobShadow* caster) {
  for (const BlobShadowDraw& draw : frame.shadows) {
    if (draw.caster == caster) return draw;
  }
  return std::nullopt;
}

// Ground with its top at 0 over x -5..5, a block with its top at 2 on it, and a trigger volume
// one high standing on the ground.
class BlobShadowTest : public ::testing::Test {
 protected:
  BlobShadowTest() {
    ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    Box("Block", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    Box("Trigger", {-3.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, true);
  }
  // Members are initialised before the constructor body, so the runtime is there when the boxes
  // are created.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  GameObject* ground = nullptr;
};

TEST_F(BlobShadowTest, TheDiscLiesOnTheSolidBelowWidensAndFadesWithHeightAndFollowsScale) {
  struct Case {
    const char* what;
    glm::vec3 at;
    glm::vec3 scale;
    // When this is empty the check stops at the missing disc, and radius and opacity are not read.
    std::optional<float> ground;  // empty: no disc
    float radius;
    float opacity;
  };
  // Opacity and fade height are taken from a default BlobShadow, so the expected values follow if
  // those defaults change.
  const float full = BlobShadow().opacity();
  const float fade = BlobShadow().fadeHeight();
  // Halfway up the fade height the disc is a quarter wider (0.5 becomes 0.625) and has a quarter
  // of its opacity; at the full height it is gone. The case above the trigger expects the same
  // numbers, measured from the ground at 0 and not from the trigger's top at 1. The hole is at x
  // 20, well beyond the ground's edge at 5.
  const Case cases[] = {
      {"standing on the ground", {0, 0, 0}, glm::vec3(1), 0.0f, kRadius, full},
      {"sunk a hair into it", {1, -0.03f, 0}, glm::vec3(1), 0.0f, kRadius, full},
      {"half the fade height up", {0, fade / 2, 2}, glm::vec3(1), 0.0f, kRadius * 1.25f, full * 0.25f},
      {"at the fade height", {0, fade, -2}, glm::vec3(1), std::nullopt, 0, 0},
      {"twice as wide", {-1, 0, 3}, {2, 1, 2}, 0.0f, 2 * kRadius, full},
      {"scaled to nothing", {1, 0, 3}, glm::vec3(0), std::nullopt, 0, 0},
      {"on top of the block", {3, 2, 0}, glm::vec3(1), 2.0f, kRadius, full},
      {"above a trigger", {-3, fade / 2, 0}, glm::vec3(1), 0.0f, kRadius * 1.25f, full * 0.25f},
      {"over a hole", {20, 0, 0}, glm::vec3(1), std::nullopt, 0, 0},
  };
  std::vector<BlobShadow*> casters;
  // Casters are created in the order of the cases, so one index serves both lists. They share a
  // single frame, each at its own spot.
  for (const Case& c : cases) casters.push_back(Caster(c.at, c.scale));
  test.RunFrames(1);
  for (size_t i = 0; i < casters.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::optional<BlobShadowDraw> drawn = DrawnFor(test.render().lastFrame(), casters[i]);
    // Whether a disc exists is settled first, so that the optional is read only when it holds a
    // value.
    ASSERT_EQ(drawn.has_value(), c.ground.has_value());
    if (!drawn) continue;
    EXPECT_NEAR(drawn->centre.y, *c.ground, 0.05f);
    EXPECT_GT(drawn->centre.y, *c.ground) << "lifted clear of the ground's depth";
    EXPECT_FLOAT_EQ(drawn->centre.x, c.at.x);
    EXPECT_FLOAT_EQ(drawn->centre.z, c.at.z);
    EXPECT_NEAR(drawn->radius, c.radius, 1e-4f);
    EXPECT_NEAR(drawn->opacity, c.opacity, 1e-4f);
  }
}

TEST_F(BlobShadowTest, AMovedCasterIsFollowedAtOnceAndAStillOneFindsNewGroundWithinItsProbeFrames) {
  BlobShadow* still = Caster({-1, 0, 0});
  BlobShadow* moving = Caster({1, 0, 0});
  test.RunFrames(1);
  ASSERT_TRUE(DrawnFor(test.render().lastFrame(), still));
  // Moves onto the block, whose top is at 2. A single frame must be enough, because a caster that
  // moved may not keep its old ground.
  moving->transform().SetPosition({3, 2, 0});
  test.RunFrames(1);
  ASSERT_TRUE(DrawnFor(test.render().lastFrame(), moving));
  EXPECT_NEAR(DrawnFor(test.render().lastFrame(), moving)->centre.y, 2.0f, 0.05f) << "on the block at once";

  Destroy(ground);
  // A caster that stays put may reuse the ground it found for up to this many frames, so the loss
  // has to show once they have all run.
  test.RunFrames(BlobShadow::kProbeFrames);
  EXPECT_FALSE(DrawnFor(test.render().lastFrame(), still)) << "the ground it stood on is gone";
  EXPECT_TRUE(DrawnFor(test.render().lastFrame(), moving)) << "the block still stands";
}

TEST(BlobShadowFrameTest, AFrameNobodyDrawsNeverProbesAndWithoutAProbeTheDiscLiesAtItsCaster) {
  // Dropped stands for a backend that discards frames and Gathered for one that collects them. The
  // render system is built by hand here, so there is no ground probe unless the test sets one.
  for (const auto frames : {NullRenderBackend::Frames::Dropped, NullRenderBackend::Frames::Gathered}) {
    SCOPED_TRACE(frames == NullRenderBackend::Frames::Dropped ? "dropped" : "gathered");
    Runtime runtime;
    NullRenderBackend backend(frames);
    RenderSystem render(runtime, backend);
    BlobShadow* caster = Caster({2, 1.5f, 0});
    runtime.RunFrameMicros(TestRuntime::kFrameMicros);
    if (frames == NullRenderBackend::Frames::Dropped) {
      int probes = 0;
      // The probe counts its calls and would report ground at 0. It is installed after the first
      // frame and must still be at zero calls after three more.
      render.SetGroundProbe([&probes](const glm::vec3&, float) -> std::optional<float> {
        ++probes;
        return 0.0f;
      });
      for (int i = 0; i < 3; ++i) runtime.RunFrameMicros(TestRuntime::kFrameMicros);
      EXPECT_EQ(probes, 0);
      EXPECT_TRUE(render.lastFrame().shadows.empty());
      continue;
    }
    const std::optional<BlobShadowDraw> drawn = DrawnFor(render.lastFrame(), caster);
    ASSERT_TRUE(drawn);
    // Without a probe the disc falls back to the caster's own height of 1.5 at full opacity, as if
    // it stood on ground there.
    EXPECT_NEAR(drawn->centre.y, 1.5f, 0.05f);
    EXPECT_NEAR(drawn->opacity, caster->opacity(), 1e-4f) << "no ground known, so no height above it";
  }
}

}  // namespace
