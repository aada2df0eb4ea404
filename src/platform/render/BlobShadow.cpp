/*
 * Turns an object's position and scale into one disc: size from the scale, height from the ground
 * probe, opacity from the rise above that ground. The probe's answer is cached, and its age counts
 * calls of Place that reach the probe, not time.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderFrame.h"

namespace {
constexpr float kLiftOffGround = 0.02f;  // keeps the disc clear of the ground's own depth
constexpr float kWidening = 0.5f;        // how much wider the disc is at the fade height
}  // namespace

std::optional<float> BlobShadow::GroundBelow(const glm::vec3& position, const GroundProbe& probe) {
  const uint64_t stamp = transform().changeStamp();
  // A still object is answered from the cache nine times and probed again on the tenth call. An
  // empty answer, a hole, is cached the same way.
  if (stamp != _probedStamp || ++_probeAge >= kProbeFrames) {
    _ground = probe(position + glm::vec3(0.0f, kProbeLift, 0.0f), kProbeLift + _fadeHeight);
    _probedStamp = stamp;
    _probeAge = 0;
  }
  return _ground;
}

std::optional<BlobShadowDraw> BlobShadow::Place(const GroundProbe* probe) {
  const glm::vec3 position = transform().position();
  const glm::vec3 scale = transform().lossyScale();
  const float footprint = _radius * std::max(std::abs(scale.x), std::abs(scale.z));
  if (footprint <= 0.0f || _opacity <= 0.0f || _fadeHeight <= 0.0f) return std::nullopt;
  const std::optional<float> ground = probe ? GroundBelow(position, *probe) : std::optional<float>(position.y);
  if (!ground) return std::nullopt;
  const float rise = std::clamp((position.y - *ground) / _fadeHeight, 0.0f, 1.0f);
  if (rise >= 1.0f) return std::nullopt;
  // Squared: halfway to the fade height a quarter of the opacity is left, on a disc 1.25 times as
  // wide.
  const float fade = (1.0f - rise) * (1.0f - rise);
  return BlobShadowDraw{this, {position.x, *ground + kLiftOffGround, position.z}, footprint * (1.0f + kWidening * rise),
                        std::min(_opacity, 1.0f) * fade};
}

void BlobShadow::Describe(TypeBuilder<BlobShadow>& t) {
  t.Field("_radius", &BlobShadow::_radius).Field("_fadeHeight", &BlobShadow::_fadeHeight).Field("_opacity", &BlobShadow::_opacity);
}
