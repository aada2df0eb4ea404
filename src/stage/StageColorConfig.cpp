/*
 * Supplies a stage's colours, with two sky fallbacks that chain: the top falls back to a deepened
 * horizon, and the horizon falls back to the fog.
 */
#include "stage/StageColorConfig.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace App::GameScene::Entities {

glm::vec4 StageColorConfig::SkyHorizon() const { return SkyHorizonColor.value_or(FogColor); }

// Derived from the horizon, not straight from the fog, so a file that sets only SkyHorizonColor
// gets a top deepened from that colour.
glm::vec4 StageColorConfig::SkyTop() const {
  return SkyTopColor.value_or(RenderSettings::DeepenedSkyColor(SkyHorizon()));
}

void StageColorConfig::Describe(TypeBuilder<StageColorConfig>& t) {
  t.Field("LightIntensity", &StageColorConfig::LightIntensity)
      .Field("LightColor", &StageColorConfig::LightColor)
      .Field("AmbientColor", &StageColorConfig::AmbientColor)
      .Field("FogColor", &StageColorConfig::FogColor)
      .Field("FogDensity", &StageColorConfig::FogDensity)
      .Field("WatchTowerTexture", &StageColorConfig::WatchTowerTexture)
      .Field("SkyTopColor", &StageColorConfig::SkyTopColor)
      .Field("SkyHorizonColor", &StageColorConfig::SkyHorizonColor);
}

}  // namespace App::GameScene::Entities
