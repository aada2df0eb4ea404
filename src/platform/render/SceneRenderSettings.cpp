/*
 * Copies a scene's look into the global RenderSettings on waking, filling in absent sky colours.
 * Every value is written, so when several such components wake, the last one wins.
 */
#include "platform/render/SceneRenderSettings.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

void SceneRenderSettings::Awake() {
  RenderSettings::SetFog(_fog);
  RenderSettings::SetFogColor(_fogColor);
  RenderSettings::SetFogDensity(_fogDensity);
  RenderSettings::SetAmbientLight(_ambientLight);
  // Resolved first because the top colour may derive from it. With no sky colours and a fog red of
  // 0.6, the horizon red is 0.6 and the top red 0.6 * 0.4 + 0.36 * 0.6 = 0.456.
  const glm::vec4 horizon = _skyHorizonColor.value_or(_fogColor);
  RenderSettings::SetSky(_sky);
  RenderSettings::SetSkyHorizonColor(horizon);
  RenderSettings::SetSkyTopColor(_skyTopColor.value_or(RenderSettings::DeepenedSkyColor(horizon)));
}

void SceneRenderSettings::Describe(TypeBuilder<SceneRenderSettings>& t) {
  t.Field("_fog", &SceneRenderSettings::_fog)
      .Field("_fogColor", &SceneRenderSettings::_fogColor)
      .Field("_fogDensity", &SceneRenderSettings::_fogDensity)
      .Field("_ambientLight", &SceneRenderSettings::_ambientLight)
      .Field("_sky", &SceneRenderSettings::_sky)
      .Field("_skyTopColor", &SceneRenderSettings::_skyTopColor)
      .Field("_skyHorizonColor", &SceneRenderSettings::_skyHorizonColor);
}
