#pragma once
// Particles where the player touches: one burst particle when a touch begins and a trail particle
// every 48 pixels of a drag. The particles are emitted a fixed distance in front of the camera;
// emitters simulated in local space are kept on the camera each frame, so their particles stay
// where the finger was on the screen while the camera travels.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;
class ParticleSystem;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces::TapEffects {

class TapEffect final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = 1100;  // after the camera brain has placed the camera
  static constexpr float DragStepPixels = 48.0f;

  // Instantiates the template at `path` and keeps it across scene loads; null when it cannot.
  static TapEffect* Create(const std::string& path);

  // One frame of the pointer: Update feeds it the real one; a disabled effect can be fed a
  // scripted finger (a showcase's tour).
  void Step(bool pointerDown, glm::vec2 pointer);
  void Update() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<TapEffect>& t);

 private:
  // The template's camera, else the scene's main camera.
  Camera* ViewCamera() const;
  void Emit(ParticleSystem& emitter, glm::vec2 screen) const;
  void FollowCamera(ParticleSystem* emitter, const Camera& camera) const;

  Ref<Camera> _camera;
  Ref<ParticleSystem> _particleSystem;
  Ref<ParticleSystem> _particleOnDrag;
  float _depth = 30.0f;  // distance in front of the camera, world units
  bool _buttonDown = false;
  glm::vec3 _prevPos{0.0f};
};

}  // namespace Quillbox::UserInterfaces::TapEffects
