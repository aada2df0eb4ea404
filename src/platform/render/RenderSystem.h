#pragma once
// The render layer's place in the frame loop (one per runtime). In the Render hook it steps every
// live particle system by the frame's game time, gathers the live renderers, particles and lines
// (from its registry, in the order they came alive), the main camera, the light and RenderSettings
// into a RenderFrame, and has the backend draw it: scene, then the 2D overlays with alpha blending,
// then the window's overlay hooks, then the swap. A backend that draws nothing gets no frame.
// Creating one registers the render component types.
//
// The UI hands its 2D list over in either of two ways:
//   SubmitOverlay(list)       a copy, drawn by the next Render only
//   AddOverlaySource(source)  called in every Render; a returned list is drawn, null skips
// Submitted lists come first, then the sources' by ascending order, equal orders as added (a
// video on the camera's near plane takes a negative order to lie under the UI).
// World-space UI comes from AddWorldSource: called in every Render that has a camera, its list is
// drawn into the scene.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/DrawList3D.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"

class Camera;
class GameObject;
class Light;
class LineRenderer;
class ParticleSystem;
class RenderBackend;
class Renderer;
class Runtime;

class RenderSystem final : public RuntimeSystem {
 public:
  RenderSystem(Runtime& runtime, RenderBackend& backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The most recently created render system that still exists; null when there is none.
  static RenderSystem* Current();

  void Render() override;
  // Fog and ambient light belong to a scene: they go back to the defaults before the next loads.
  void SceneUnloading(Scene& scene) override;
  void BehaviourLiveChanged(Behaviour& behaviour, bool live) override { _registry.LiveChanged(behaviour, live); }

  void SubmitOverlay(const DrawList2D& list);
  int AddOverlaySource(std::function<const DrawList2D*()> source, int order = 0);
  void RemoveOverlaySource(int handle);
  void AddWorldSource(std::function<const DrawList3D*()> source) { _worldSources.push_back(std::move(source)); }

  // The next Render keeps its pixels, before the swap; TakeCapture hands them over once.
  void RequestCapture() { _captureRequested = true; }
  std::optional<RgbaImage> TakeCapture();

  // How blob shadows find the ground below them; without one they lie at their object's height.
  void SetGroundProbe(GroundProbe probe) { _groundProbe = std::move(probe); }

  // What the last Render drew (valid until the next one).
  const RenderFrame& lastFrame() const { return _frame; }
  const RenderRegistry& registry() const { return _registry; }

 private:
  struct OverlaySource {
    int handle;
    int order;
    std::function<const DrawList2D*()> source;
  };

  void RegisterLiveBehaviours();
  void SimulateParticles(float deltaTime);
  void GatherScene();
  void SetUpView(const Camera* camera);
  void AddMesh(Renderer& renderer);
  void AddBillboards(const ParticleSystem& system);
  void AddLine(const LineRenderer& line);
  void AddShadows();
  void GatherOverlays();

  Runtime& _runtime;
  RenderBackend& _backend;
  RenderSystem* _previous = nullptr;
  RenderFrame _frame;
  RenderRegistry _registry;
  glm::vec3 _cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 _cameraUp{0.0f, 1.0f, 0.0f};
  std::vector<DrawList2D> _submitted;
  std::vector<DrawList2D> _drawing;  // the submitted lists of the frame being drawn
  std::vector<OverlaySource> _sources;
  std::vector<std::function<const DrawList3D*()>> _worldSources;
  int _nextHandle = 0;
  bool _captureRequested = false;
  std::optional<RgbaImage> _capture;
  GroundProbe _groundProbe;
};
