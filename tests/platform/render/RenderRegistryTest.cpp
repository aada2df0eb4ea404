// The render system gathers from its registry of live components: what came alive before it
// existed is found, what stops living drops out, and a backend that draws nothing gets no frame
// while particles still move on.
#include <gtest/gtest.h>

#include "platform/assets/AssetSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace {

// Microseconds: 25 ms a frame, so a lifetime of 0.3 s is 12 frames.
constexpr int64_t kFrame = 25000;

// A runtime with assets but no render system, so that a test decides when the system appears and
// over which backend. The runtime is declared first because the assets are constructed from it.
struct Bare {
  Runtime runtime;
  AssetSystem assets{runtime, NOZZLE_ASSETS_DIR};
};

// With the rate at zero the system adds nothing by itself, so exactly the emitted particles are
// there to count.
ParticleSystem* Burst(int count, float lifetime) {
  auto* fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  fx->SetRateOverTime(0.0f);
  fx->SetStartLifetime(lifetime);
  fx->Emit(count);
  return fx;
}

TEST(RenderRegistryTest, ABackendThatDrawsNothingGetsNoFrameWhileParticlesAge) {
  Bare bare;
  NullRenderBackend dropped;
  RenderSystem render(bare.runtime, dropped);
  GameObject::Create("Box")->AddComponent<MeshRenderer>();
  ParticleSystem* fx = Burst(4, 0.3f);
  bare.runtime.RunFrameMicros(kFrame);
  EXPECT_TRUE(render.lastFrame().opaque.empty());
  EXPECT_EQ(render.lastFrame().particleCount, 0);
  EXPECT_EQ(fx->particleCount(), 4);
  // With the frame above this makes 13 frames, or 0.325 s, past the lifetime of 0.3 s.
  for (int i = 0; i < 12; ++i) bare.runtime.RunFrameMicros(kFrame);
  EXPECT_EQ(fx->particleCount(), 0) << "particles live their lifetime whether or not they are drawn";
}

TEST(RenderRegistryTest, ComponentsAliveBeforeTheSystemAreGatheredAndStoppedOnesDropOut) {
  Bare bare;
  auto* early = GameObject::Create("Early")->AddComponent<MeshRenderer>();
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  auto* lens = camera->AddComponent<Camera>();
  // Asks for gathered frames; the default used in the test above receives none, and lastFrame()
  // would stay empty.
  NullRenderBackend kept(NullRenderBackend::Frames::Gathered);
  RenderSystem render(bare.runtime, kept);
  auto* late = GameObject::Create("Late")->AddComponent<MeshRenderer>();
  bare.runtime.RunFrameMicros(kFrame);
  EXPECT_EQ(Camera::main(), lens);
  ASSERT_EQ(render.lastFrame().opaque.size(), 2u);
  EXPECT_EQ(render.lastFrame().opaque[0].renderer, early);
  EXPECT_EQ(render.lastFrame().opaque[1].renderer, late);

  // Covers two ways to stop living: the whole object goes inactive, or just the component is
  // disabled.
  early->gameObject().SetActive(false);
  lens->SetEnabled(false);
  bare.runtime.RunFrameMicros(kFrame);
  ASSERT_EQ(render.lastFrame().opaque.size(), 1u);
  EXPECT_EQ(render.lastFrame().opaque[0].renderer, late);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_FALSE(render.lastFrame().setup.hasCamera);

  // The early renderer is still inactive, so losing this one leaves nothing to draw. The camera
  // comes back as the main one once enabled.
  Destroy(late);
  lens->SetEnabled(true);
  bare.runtime.RunFrameMicros(kFrame);
  bare.runtime.RunFrameMicros(kFrame);
  EXPECT_TRUE(render.lastFrame().opaque.empty());
  EXPECT_EQ(Camera::main(), lens);
}

}  // namespace
