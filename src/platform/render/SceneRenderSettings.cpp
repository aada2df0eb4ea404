#include "platform/render/SceneRenderSettings.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

void SceneRenderSettings::Awake() {
  RenderSettings::SetFog(_fog);
  RenderSettings::SetFogColor(_fogColor);
  RenderSettings::SetFogDensity(_fogDensity);
  RenderSettings::SetAmbientLight(_ambientLight);
}

void SceneRenderSettings::Describe(TypeBuilder<SceneRenderSettings>& t) {
  t.Field("_fog", &SceneRenderSettings::_fog)
      .Field("_fogColor", &SceneRenderSettings::_fogColor)
      .Field("_fogDensity", &SceneRenderSettings::_fogDensity)
      .Field("_ambientLight", &SceneRenderSettings::_ambientLight);
}
