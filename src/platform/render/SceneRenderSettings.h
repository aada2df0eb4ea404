#pragma once
// A scene's fog and ambient light, written in its file and applied to RenderSettings when the
// object wakes:
//   {"type": "SceneRenderSettings", "_fog": true, "_fogColor": [0.6, 0.8, 0.95, 1], "_fogDensity": 0.02}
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
};
