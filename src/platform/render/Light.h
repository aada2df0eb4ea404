#pragma once
// The scene's directional light: it shines along its object's forward (+Z) axis. The renderer
// uses the first enabled light on an active object.
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class Light final : public Behaviour {
 public:
  glm::vec4 color() const { return _color; }
  void SetColor(const glm::vec4& color) { _color = color; }
  float intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }

  static void Describe(TypeBuilder<Light>& t);

 private:
  glm::vec4 _color{1.0f, 0.95f, 0.84f, 1.0f};  // warm key light
  float _intensity = 1.0f;
};
