#pragma once
// The render components live in the scene (enabled, on active objects), in the order they came
// alive, so a frame gathers them from short lists instead of walking every object. The render
// system keeps it current from the runtime's live-change notices.
#include <vector>

#include "platform/render/LiveList.h"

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

  const std::vector<Renderer*>& renderers() const { return _renderers.items(); }
  const std::vector<ParticleSystem*>& particleSystems() const { return _particles.items(); }
  const std::vector<LineRenderer*>& lines() const { return _lines.items(); }
  const std::vector<Light*>& lights() const { return _lights.items(); }
  const std::vector<Camera*>& cameras() const { return _cameras.items(); }
  const std::vector<BlobShadow*>& shadows() const { return _shadows.items(); }

 private:
  LiveList<Renderer> _renderers;
  LiveList<ParticleSystem> _particles;
  LiveList<LineRenderer> _lines;
  LiveList<Light> _lights;
  LiveList<Camera> _cameras;
  LiveList<BlobShadow> _shadows;
};
