// CPU cost of gathering and drawing one busy frame: 300 meshes, 500 particles and a HUD-sized 2D
// list (40 quads and 400 glyph quads). The GL case opens its own window; run it under
// `xvfb-run -a` when there is no display. The null case is the gathering alone. The shadow cases
// put a blob shadow under every mesh, its ground found by a ray through a physics world: with the
// meshes still (the ground looked up again every tenth frame) or all of them moving (a ray each,
// every frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/systems/PhysicsGroundProbe.h"

namespace {

// Builds one fixed scene and times whole runtime frames over it, with the backend deciding how
// much of the drawing is included. RunFrames is the shared body: it sets up the runtime, physics
// if shadows need it, and the render system, then fills the scene, runs one untimed frame and
// loops. The benchmarks differ only in the backend and the Shadows value they pass in. The HUD
// list is built once and handed over by pointer, so its construction is not part of the figures.
constexpr int64_t kFrameMicros = 25000;

// FrameGlBackend casts its argument straight to this enum, so the order matters: 0 is None, 1
// Still, 2 Moving.
enum class Shadows { None, Still, Moving };

void BuildScene(Shadows shadows) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 12, -20});
  camera->transform().SetEulerAngles({30, 0, 0});
  GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({45, 90, 0});
  RenderSettings::SetFog(true);
  const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
  const auto material = std::make_shared<Material>(glm::vec4(0.9f, 0.6f, 0.3f, 1.0f));
  for (int i = 0; i < 300; ++i) {
    GameObject* object = GameObject::Create("Mesh");
    // Twenty columns from x = -10 to 9 and fifteen rows from z = 0 to 21; mesh 45 lands at (-5,
    // 0.5, 3).
    object->transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20) * 1.5f});
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(kinds[i % 4]);
    renderer->SetSharedMaterial(material);
    if (shadows != Shadows::None) object->AddComponent<BlobShadow>();
  }
  if (shadows != Shadows::None) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 20.0f});
    // The top face lies at y = 0 and spans x from -20 to 20 and z from -10 to 50, so there is
    // ground under every mesh for the shadow rays to hit.
    ground->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 60.0f});
  }
  auto* particles = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  // Stopped so that the single Emit below supplies the particles; with a huge lifetime and no
  // speed they neither expire nor drift, and each frame carries the same load.
  particles->Stop();
  particles->SetMaxParticles(500);
  particles->SetStartLifetime(1e6f);
  particles->SetStartSpeed(0.0f);
  particles->SetShape(ParticleShape::Sphere, 5.0f, 0.0f, glm::vec3(1.0f));
  particles->Emit(500);
}

// Appends four vertices and six indices, and extends the last command when the texture is
// unchanged. Hud therefore ends up with two commands: 240 indices for its 40 plain quads and 2400
// for its 400 glyph quads.
void AddQuad(DrawList2D& list, glm::vec2 at, glm::vec2 size, const Texture* texture) {
  // Indices count from the start of the shared vertex list, so the offset must be read before the
  // new vertices go in.
  const uint32_t first = static_cast<uint32_t>(list.vertices.size());
  const glm::vec4 white{1.0f};
  list.vertices.insert(list.vertices.end(), {{at, {0, 0}, white},
                                             {at + glm::vec2(size.x, 0), {1, 0}, white},
                                             {at + glm::vec2(0, size.y), {0, 1}, white},
                                             {at + size, {1, 1}, white}});
  const uint32_t firstIndex = static_cast<uint32_t>(list.indices.size());
  // Two triangles with the same winding, sharing the edge between the second and third vertices.
  list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
  if (list.commands.empty() || list.commands.back().texture != texture) {
    list.commands.push_back({texture, firstIndex, 0, texture != nullptr});
  }
  list.commands.back().indexCount += 6;
}

// The commands keep a pointer to the glyph texture, so it has to outlive the returned list.
DrawList2D Hud(const Texture& glyphs) {
  DrawList2D hud;
  for (int i = 0; i < 40; ++i) AddQuad(hud, {static_cast<float>(i % 8) * 60.0f, static_cast<float>(i / 8) * 40.0f}, {50, 30}, nullptr);
  for (int i = 0; i < 400; ++i) AddQuad(hud, {static_cast<float>(i % 40) * 13.0f, 700.0f + static_cast<float>(i / 40) * 20.0f}, {12, 18}, &glyphs);
  return hud;
}

void RunFrames(benchmark::State& state, RenderBackend& backend, Shadows shadows = Shadows::None) {
  Runtime runtime;
  std::optional<PhysicsWorld> physics;
  // The world must exist before BuildScene adds the ground's collider; without shadows there is no
  // physics cost in the frame.
  if (shadows != Shadows::None) physics.emplace(runtime, NOZZLE_ASSETS_DIR);
  RenderSystem render(runtime, backend);
  if (physics) render.SetGroundProbe(PhysicsGroundProbe());
  BuildScene(shadows);
  const Texture glyphs(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
  const DrawList2D hud = Hud(glyphs);
  render.AddOverlaySource([&hud] { return &hud; });
  runtime.RunFrameMicros(kFrameMicros);  // uploads the meshes and the glyph texture
  std::vector<Transform*> moved;
  if (shadows == Shadows::Moving) {
    for (Renderer* renderer : render.registry().renderers()) moved.push_back(&renderer->transform());
  }
  for (auto _ : state) {
    // Each position is written back unchanged, so the moving case draws the same picture as the
    // still one and differs only in the work a move causes.
    for (Transform* t : moved) t->SetPosition(t->position());  // placed anew, as a moving body is
    runtime.RunFrameMicros(kFrameMicros);
  }
  state.counters["meshes"] = static_cast<double>(render.lastFrame().opaque.size());
  state.counters["shadows"] = static_cast<double>(render.lastFrame().shadows.size());
  state.counters["particles"] = render.lastFrame().particleCount;
}

void FrameNullBackend(benchmark::State& state) {
  NullRenderBackend backend{NullRenderBackend::Frames::Gathered};
  RunFrames(state, backend);
}
BENCHMARK(FrameNullBackend)->Unit(benchmark::kMicrosecond);

void FrameNullBackendShadows(benchmark::State& state) {
  NullRenderBackend backend{NullRenderBackend::Frames::Gathered};
  // Here the argument is a flag, not the enum's value: 0 gives Still and 1 gives Moving.
  RunFrames(state, backend, state.range(0) ? Shadows::Moving : Shadows::Still);
}
BENCHMARK(FrameNullBackendShadows)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FrameGlBackend(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<Window> window = Window::Open(WindowOptions{}, error);
  // The backend is declared after the window and so is destroyed before it. Whichever of the two
  // steps fails leaves its reason in error.
  std::unique_ptr<GlBackend> backend = window ? GlBackend::Create(*window, GlBackend::Target::Window, error) : nullptr;
  if (!backend) {
    state.SkipWithError(("no OpenGL window (" + error + "); run under xvfb-run -a").c_str());
    return;
  }
  state.SetLabel(backend->description());
  RunFrames(state, *backend, static_cast<Shadows>(state.range(0)));
}
BENCHMARK(FrameGlBackend)->ArgName("shadows")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
