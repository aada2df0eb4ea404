#pragma once
// Scene-wide look: exponential-squared fog, the ambient light and the sky. A scene load puts them
// back to the defaults; the scene's own SceneRenderSettings (or the stage's colour settings) then
// set them.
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
// With the sky on, a gradient is drawn behind the scene in place of the camera's plain background:
// the horizon colour at eye level, the top colour straight up (and straight down, for courses
// that float in it). With fog on, the band nearest the horizon turns to the fog colour, so the
// far course fades into the sky even when the fog is retuned live.
bool sky();
void SetSky(bool on);
glm::vec4 skyTopColor();
void SetSkyTopColor(const glm::vec4& color);
glm::vec4 skyHorizonColor();
void SetSkyHorizonColor(const glm::vec4& color);
// The top colour for a sky that names only its horizon (or only a fog colour): the same hue,
// deeper, each channel moved most of the way toward its square.
glm::vec4 DeepenedSkyColor(const glm::vec4& horizon);

void ResetToDefaults();

}  // namespace RenderSettings
