#pragma once
// The render components live in the scene (enabled, on active objects), in the order they came
// alive, so a frame gathers them from short lists instead of walking every object. The render
// system keeps it current from the runtime's live-change notices.
#include <vector>

class Behaviour;
class BlobShadow;
class Camera;
class Light;
class LineRenderer;
class ParticleSystem;
class Renderer;

class RenderRegistry {
 public:
  // A behaviour came alive (live) or stopped; other kinds are ignored.
  void LiveChanged(Behaviour& behaviour, bool live);

  const std::vector<Renderer*>& renderers() const { return _renderers; }
  const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }
  const std::vector<LineRenderer*>& lines() const { return _lines; }
  const std::vector<Light*>& lights() const { return _lights; }
  const std::vector<Camera*>& cameras() const { return _cameras; }
  const std::vector<BlobShadow*>& shadows() const { return _shadows; }

 private:
  std::vector<Renderer*> _renderers;
  std::vector<ParticleSystem*> _particles;
  std::vector<LineRenderer*> _lines;
  std::vector<Light*> _lights;
  std::vector<Camera*> _cameras;
  std::vector<BlobShadow*> _shadows;
};
