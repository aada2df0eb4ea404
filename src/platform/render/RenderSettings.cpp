/*
 * Holds one process-wide set of look values behind plain getters and setters. Everything goes
 * through Current(), so a reset is a single assignment and the frame gather reads whatever was set
 * last.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace RenderSettings {
namespace {

struct Values {
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  glm::vec4 ambientLight{0.42f, 0.47f, 0.58f, 1.0f};  // cool, so the warm key light reads
  bool sky = false;
  glm::vec4 skyTopColor{0.36f, 0.62f, 0.93f, 1.0f};
  glm::vec4 skyHorizonColor{0.5f, 0.5f, 0.5f, 1.0f};
};

// A function-local static is built on first use, so a call during another file's static
// initialisation still finds the defaults.
Values& Current() {
  static Values values;
  return values;
}

}  // namespace

bool fog() { return Current().fog; }
void SetFog(bool on) { Current().fog = on; }
glm::vec4 fogColor() { return Current().fogColor; }
void SetFogColor(const glm::vec4& color) { Current().fogColor = color; }
float fogDensity() { return Current().fogDensity; }
// Negative densities become 0, which means no fog; NaN also ends as 0 because the comparison with
// it is false.
void SetFogDensity(float density) { Current().fogDensity = std::max(0.0f, density); }
glm::vec4 ambientLight() { return Current().ambientLight; }
void SetAmbientLight(const glm::vec4& color) { Current().ambientLight = color; }
bool sky() { return Current().sky; }
void SetSky(bool on) { Current().sky = on; }
glm::vec4 skyTopColor() { return Current().skyTopColor; }
void SetSkyTopColor(const glm::vec4& color) { Current().skyTopColor = color; }
glm::vec4 skyHorizonColor() { return Current().skyHorizonColor; }
void SetSkyHorizonColor(const glm::vec4& color) { Current().skyHorizonColor = color; }
glm::vec4 DeepenedSkyColor(const glm::vec4& horizon) {
  // A channel of 0.5 becomes 0.5 * 0.4 + 0.25 * 0.6 = 0.35, while 0 and 1 stay put. Alpha is
  // forced to 1.
  const glm::vec3 h(horizon);
  return {glm::mix(h, h * h, 0.6f), 1.0f};
}
void ResetToDefaults() { Current() = Values{}; }

}  // namespace RenderSettings
