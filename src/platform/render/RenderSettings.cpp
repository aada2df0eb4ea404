#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace RenderSettings {
namespace {

struct Values {
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  glm::vec4 ambientLight{0.42f, 0.47f, 0.58f, 1.0f};  // cool, so the warm key light reads
};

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
void SetFogDensity(float density) { Current().fogDensity = std::max(0.0f, density); }
glm::vec4 ambientLight() { return Current().ambientLight; }
void SetAmbientLight(const glm::vec4& color) { Current().ambientLight = color; }
void ResetToDefaults() { Current() = Values{}; }

}  // namespace RenderSettings
