#pragma once
// The light, fog, sky and tower texture of one stage (e.g. assets/Confs/StageColorDusk.json).
// Files written before the sky had colours of its own leave them out; the sky then meets the fog
// at the horizon and deepens its hue toward the top.
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/assets/Asset.h"

class Texture;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class StageColorConfig final : public ScriptableObject {
 public:
  float LightIntensity = 1.0f;
  glm::vec4 LightColor{1, 1, 1, 1};
  glm::vec4 AmbientColor{0.4f, 0.4f, 0.4f, 1};
  glm::vec4 FogColor{0.7f, 0.8f, 0.9f, 1};
  float FogDensity = 0.01f;
  std::shared_ptr<Texture> WatchTowerTexture;
  std::optional<glm::vec4> SkyTopColor;
  std::optional<glm::vec4> SkyHorizonColor;

  // The sky's colours, with the fallbacks above for a file that has none.
  glm::vec4 SkyTop() const;
  glm::vec4 SkyHorizon() const;

  static void Describe(TypeBuilder<StageColorConfig>& t);
};

}  // namespace App::GameScene::Entities
