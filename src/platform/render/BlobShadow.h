#pragma once
// A soft dark disc on the ground below its object, so figures and props read as standing on the
// course (or flying above it). The disc is `_radius` across the object's footprint at scale 1 and
// follows the object's horizontal scale; it widens and fades as the object rises, and is gone at
// `_fadeHeight` above the ground. It costs nothing in a frame that is not drawn: the render system
// places the live ones while it gathers a frame, all of them drawn in one batch.
//   {"type": "BlobShadow", "_radius": 0.45}
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

struct BlobShadowDraw;
template <class T>
class TypeBuilder;

// The height of the ground met going down from `from` within `reach`; empty over a hole.
using GroundProbe = std::function<std::optional<float>(const glm::vec3& from, float reach)>;

class BlobShadow final : public Behaviour {
 public:
  // How far above the object's origin the ground probe starts, so a body resting on (or a hair
  // into) the ground still finds it.
  static constexpr float kProbeLift = 0.5f;
  // The ground under a still object is looked up again after this many frames (boards fall,
  // bridges rise under it).
  static constexpr int kProbeFrames = 10;

  // Where this frame's disc lies; empty when there is nothing to draw (over a hole, too high,
  // scaled to nothing). Without a probe the disc lies at the object's own height.
  std::optional<BlobShadowDraw> Place(const GroundProbe* probe);

  float radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float fadeHeight() const { return _fadeHeight; }
  float opacity() const { return _opacity; }

  static void Describe(TypeBuilder<BlobShadow>& t);

 private:
  std::optional<float> GroundBelow(const glm::vec3& position, const GroundProbe& probe);

  float _radius = 0.5f;
  float _fadeHeight = 3.0f;
  float _opacity = 0.55f;

  uint64_t _probedStamp = 0;
  int _probeAge = 0;
  std::optional<float> _ground;
};
