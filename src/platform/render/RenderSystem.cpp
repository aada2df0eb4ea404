/*
 * Collects the live scene into one RenderFrame per Render call and has the backend draw and
 * present it. Particles are simulated first. SetUpView then fills the camera and settings, which
 * the later gathering steps read, and meshes, shadows, effect quads, world lists and overlays are
 * appended to `_frame`. The frame refers to overlay and world lists by pointer, so those lists
 * have to outlive the draw. Overlay sources stay sorted as they are added, so drawing just walks
 * them.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace {

// Head of a chain linked through `_previous`. Nesting works when systems are destroyed in reverse
// order of creation, since only the current one hands the pointer back.
RenderSystem* g_current = nullptr;

// Lengths up to 1e-6 count as zero, which avoids dividing by nearly nothing. The fallback is
// returned as it is, so callers pass a unit vector.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Corners come as bottom left, bottom right, top left, top right. The triangles 0-1-2 and 1-3-2
// share the edge 1-2 and wind the same way.
void AddQuad(std::vector<EffectVertex>& out, const EffectVertex (&corners)[4]) {
  out.insert(out.end(), {corners[0], corners[1], corners[2], corners[1], corners[3], corners[2]});
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, RenderBackend& backend) : _runtime(runtime), _backend(backend) {
  RegisterRenderTypes();
  _previous = g_current;
  g_current = this;
  RegisterLiveBehaviours();
  _runtime.AddSystem(*this);
}

// What came alive before this system existed.
void RenderSystem::RegisterLiveBehaviours() {
  ForEachActiveObject([&](GameObject& object) {
    for (const auto& component : object.components())
      if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->isActiveAndEnabled()) _registry.LiveChanged(*b, true);
    return true;
  });
}

RenderSystem::~RenderSystem() {
  _runtime.RemoveSystem(*this);
  if (g_current == this) g_current = _previous;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::SceneUnloading(Scene&) { RenderSettings::ResetToDefaults(); }

void RenderSystem::SubmitOverlay(const DrawList2D& list) { _submitted.push_back(list); }

int RenderSystem::AddOverlaySource(std::function<const DrawList2D*()> source, int order) {
  // upper_bound finds the first source with a greater order, so equal orders keep the sequence
  // they were added in. With orders 0, 0, 5 present, a new 0 goes to index 2 and a -1 to index 0.
  const auto after = std::upper_bound(_sources.begin(), _sources.end(), order,
                                      [](int o, const OverlaySource& s) { return o < s.order; });
  _sources.insert(after, {++_nextHandle, order, std::move(source)});
  return _nextHandle;
}

void RenderSystem::RemoveOverlaySource(int handle) {
  std::erase_if(_sources, [handle](const OverlaySource& s) { return s.handle == handle; });
}

std::optional<RgbaImage> RenderSystem::TakeCapture() {
  std::optional<RgbaImage> capture = std::move(_capture);
  // A moved-from optional still holds a value, so without the reset a second call would return an
  // emptied image instead of nullopt.
  _capture.reset();
  return capture;
}

bool RenderSystem::DrawsFrames() const { return _backend.DrawsFrames(); }

void RenderSystem::Render() {
  _frame.Clear();
  // Simulating before gathering lets the billboards show this frame's particle positions.
  SimulateParticles(_runtime.clock().deltaTime());
  if (_backend.DrawsFrames()) {
    GatherScene();
    GatherOverlays();
    _backend.Draw(_frame);
  }
  // The pixels are read before Present, because the back buffer's content is not dependable after
  // a swap. A capture nobody took is replaced.
  if (_captureRequested) {
    _capture = _backend.ReadPixels();
    _captureRequested = false;
  }
  _backend.Present();
}

void RenderSystem::SetUpView(const Camera* camera) {
  FrameSetup& s = _frame.setup;
  s.width = Screen::width();
  s.height = Screen::height();
  s.fog = RenderSettings::fog();
  s.fogColor = glm::vec3(RenderSettings::fogColor());
  s.fogDensity = RenderSettings::fogDensity();
  s.ambient = glm::vec3(RenderSettings::ambientLight());
  s.sky = RenderSettings::sky();
  s.skyTop = glm::vec3(RenderSettings::skyTopColor());
  s.skyHorizon = glm::vec3(RenderSettings::skyHorizonColor());
  // Size, fog, ambient and sky are already set here, so a frame without a camera still carries
  // them.
  if (!camera) return;
  s.hasCamera = true;
  s.view = camera->renderViewMatrix();
  // The max keeps a zero height, as from a collapsed window, from dividing by zero.
  s.projection = camera->projectionMatrix(static_cast<float>(s.width) / static_cast<float>(std::max(1, s.height)));
  s.cameraPosition = camera->transform().position();
  s.background = camera->backgroundColor();
  _cameraRight = camera->transform().right();
  _cameraUp = camera->transform().up();
}

// Particles move on whether or not anything is drawn: what they do is part of the game's state.
void RenderSystem::SimulateParticles(float deltaTime) {
  const std::vector<ParticleSystem*> systems = _registry.particleSystems();  // one may stop itself
  // Checked again per system, because an earlier one's step may have stopped a later one in the
  // copied list.
  for (ParticleSystem* particles : systems)
    if (particles->isActiveAndEnabled()) particles->Simulate(deltaTime);
}

void RenderSystem::GatherScene() {
  SetUpView(Camera::main());
  // Only the light that came alive first is used. With none, the frame keeps the light values it
  // had after Clear.
  if (!_registry.lights().empty()) {
    const Light& light = *_registry.lights().front();
    _frame.setup.lightDirection = SafeNormalize(light.transform().forward(), {0, -1, 0});
    _frame.setup.lightColor = glm::vec3(light.color()) * light.intensity();
  }
  for (Renderer* renderer : _registry.renderers()) AddMesh(*renderer);
  AddShadows();
  for (const ParticleSystem* particles : _registry.particleSystems()) {
    // Particles and lines are counted even without a camera; only their quads need one.
    _frame.particleCount += particles->particleCount();
    if (_frame.setup.hasCamera) AddBillboards(*particles);
  }
  for (const LineRenderer* line : _registry.lines()) {
    if (line->positionCount() < 2) continue;
    ++_frame.lineCount;
    if (_frame.setup.hasCamera) AddLine(*line);
  }
  if (_frame.setup.hasCamera) {
    for (const auto& source : _worldSources)
      if (const DrawList3D* list = source(); list && !list->commands.empty()) _frame.worldLists.push_back(list);
  }
  // Blending needs far surfaces drawn first, so transparent meshes are sorted by falling distance
  // from the eye. The distance is taken to the object's origin, the matrix's translation column,
  // not to its nearest surface.
  const glm::vec3 eye = _frame.setup.cameraPosition;
  std::sort(_frame.transparent.begin(), _frame.transparent.end(), [&](const MeshDraw& a, const MeshDraw& b) {
    return glm::length(glm::vec3(a.model[3]) - eye) > glm::length(glm::vec3(b.model[3]) - eye);
  });
}

// An alpha below 0.999 sends the mesh to the sorted transparent list, anything else to the opaque
// one. The texture goes in as a raw pointer, so the material has to keep it alive until the frame
// is drawn.
void RenderSystem::AddMesh(Renderer& renderer) {
  const Material& material = renderer.drawnMaterial();
  MeshDraw draw{&renderer, renderer.drawnMesh(), renderer.transform().localToWorldMatrix(), material.color(),
                material.mainTexture().get(), material.GetFloat(Material::RimLight)};
  (draw.color.a < 0.999f ? _frame.transparent : _frame.opaque).push_back(std::move(draw));
}

void RenderSystem::AddShadows() {
  const GroundProbe* probe = _groundProbe ? &_groundProbe : nullptr;
  for (BlobShadow* shadow : _registry.shadows()) {
    // An empty result from Place means no shadow for this frame.
    if (const std::optional<BlobShadowDraw> draw = shadow->Place(probe)) _frame.shadows.push_back(*draw);
  }
}

void RenderSystem::AddBillboards(const ParticleSystem& system) {
  const bool local = system.simulationSpace() == ParticleSimulationSpace::Local;
  // World-space particles already hold world positions, so they get the identity. Only the centre
  // passes through the matrix, so the object's scale moves particles apart but doesn't enlarge
  // their quads.
  const glm::mat4 toWorld = local ? system.transform().localToWorldMatrix() : glm::mat4(1.0f);
  for (const Particle& p : system.particles()) {
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    // Half the size goes to each side: a particle of size 2 reaches 1 unit from its centre along
    // the camera's right and up.
    const glm::vec3 right = _cameraRight * (0.5f * p.size);
    const glm::vec3 up = _cameraUp * (0.5f * p.size);
    const glm::vec4 color = system.ColorOf(p);
    AddQuad(_frame.effects, {{centre - right - up, {0, 0}, color},
                             {centre + right - up, {1, 0}, color},
                             {centre - right + up, {0, 1}, color},
                             {centre + right + up, {1, 1}, color}});
  }
}

// Builds a ribbon that turns its flat side to the camera, one quad per segment. Neighbouring quads
// share the side vector at their common point, so bends leave no gap.
void RenderSystem::AddLine(const LineRenderer& line) {
  const std::vector<glm::vec3> points = line.WorldPositions();
  const glm::vec3 eye = _frame.setup.cameraPosition;
  const float halfWidth = 0.5f * line.width();
  const glm::vec2 solid{0.5f, 0.5f};
  std::vector<glm::vec3> sides(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // The direction at a point runs from its previous to its next neighbour, clamped at the ends.
    // For three points that is p1-p0, p2-p0 and p2-p1.
    const glm::vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    const glm::vec3 toEye = eye - points[i];
    // The side is perpendicular to both the line and the view. Coinciding points fall back to the
    // camera's up, and a line pointing straight at the eye to the camera's right.
    sides[i] = SafeNormalize(glm::cross(SafeNormalize(along, _cameraUp), toEye), _cameraRight) * halfWidth;
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    AddQuad(_frame.effects, {{points[i] - sides[i], solid, line.color()},
                             {points[i] + sides[i], solid, line.color()},
                             {points[i + 1] - sides[i + 1], solid, line.color()},
                             {points[i + 1] + sides[i + 1], solid, line.color()}});
  }
}

void RenderSystem::GatherOverlays() {
  // The frame stores pointers into `_drawing`, so the lists stay there until the next gathering. A
  // list submitted while the sources run below lands in `_submitted` and waits for the next frame.
  _drawing = std::move(_submitted);
  _submitted.clear();
  for (const DrawList2D& list : _drawing) _frame.overlays.push_back(&list);
  const std::vector<OverlaySource> sources = _sources;  // a source may remove itself
  for (const OverlaySource& s : sources) {
    if (const DrawList2D* list = s.source()) _frame.overlays.push_back(list);
  }
}
