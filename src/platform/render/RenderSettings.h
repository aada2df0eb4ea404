#pragma once
// Scene-wide look: exponential-squared fog and the ambient light. A scene load puts them back to
// the defaults; the scene's own SceneRenderSettings (or the stage's colour settings) then set them.
#include <glm/vec4.hpp>

namespace RenderSettings {

bool fog();
void SetFog(bool on);
glm::vec4 fogColor();
void SetFogColor(const glm::vec4& color);
// Fog factor = exp(-(density * distance)^2).
float fogDensity();
void SetFogDensity(float density);
glm::vec4 ambientLight();
void SetAmbientLight(const glm::vec4& color);

void ResetToDefaults();

}  // namespace RenderSettings
