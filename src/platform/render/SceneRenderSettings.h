#pragma once
// A scene's fog, ambient light and sky, written in its file and applied to RenderSettings when
// the object wakes:
//   {"type": "SceneRenderSettings", "_fog": true, "_fogColor": [0.6, 0.8, 0.95, 1], "_fogDensity": 0.02,
//    "_sky": true, "_skyTopColor": [0.3, 0.55, 0.9, 1], "_skyHorizonColor": [0.85, 0.92, 1, 1]}
// A sky colour left out follows the fog colour: the horizon is the fog, the top its deepened hue.
#include <optional>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

class SceneRenderSettings final : public Component {
 public:
  void Awake() override;
  static void Describe(TypeBuilder<SceneRenderSettings>& t);

 private:
  bool _fog = false;
  glm::vec4 _fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float _fogDensity = 0.01f;
  glm::vec4 _ambientLight{0.42f, 0.47f, 0.58f, 1.0f};
  bool _sky = false;
  std::optional<glm::vec4> _skyTopColor;
  std::optional<glm::vec4> _skyHorizonColor;
};
