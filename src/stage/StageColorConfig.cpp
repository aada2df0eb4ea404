#include "stage/StageColorConfig.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace App::GameScene::Entities {

void StageColorConfig::Describe(TypeBuilder<StageColorConfig>& t) {
  t.Field("LightIntensity", &StageColorConfig::LightIntensity)
      .Field("LightColor", &StageColorConfig::LightColor)
      .Field("AmbientColor", &StageColorConfig::AmbientColor)
      .Field("FogColor", &StageColorConfig::FogColor)
      .Field("FogDensity", &StageColorConfig::FogDensity)
      .Field("WatchTowerTexture", &StageColorConfig::WatchTowerTexture);
}

}  // namespace App::GameScene::Entities
