/*
 * Turns the pointer's state into single particles. Step remembers whether the pointer was down and
 * where the last particle went, picks the burst or the drag emitter from that, and Emit converts
 * the screen point into the emitter's space. LateUpdate then moves local-space emitters onto the
 * camera. Nothing is emitted or moved without a camera.
 */
#include "ui_toolkit/TapEffect.h"

#include <glm/geometric.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "ui_toolkit/PersistentInstance.h"

namespace Quillbox::UserInterfaces::TapEffects {

void TapEffect::Describe(TypeBuilder<TapEffect>& t) {
  t.Field("_camera", &TapEffect::_camera)
      .Field("_particleSystem", &TapEffect::_particleSystem)
      .Field("_particleOnDrag", &TapEffect::_particleOnDrag)
      .Field("_depth", &TapEffect::_depth);
}

TapEffect* TapEffect::Create(const std::string& path) { return InstantiatePersistent<TapEffect>(path, "tap effect"); }

Camera* TapEffect::ViewCamera() const { return _camera ? _camera.get() : Camera::main(); }

void TapEffect::Update() { Step(Input::GetMouseButton(0), Input::mousePosition()); }

void TapEffect::Step(bool pointerDown, glm::vec2 pointer) {
  if (!pointerDown) {
    _buttonDown = false;
    return;
  }
  ParticleSystem* emitter = nullptr;
  if (!_buttonDown) {
    emitter = _particleSystem.get();
    _buttonDown = true;
  } else {
    emitter = _particleOnDrag.get();
    // Measured from the last accepted point, not from the last frame: a drag of 20 pixels per
    // frame in a straight line gives 20, 40, 60 and emits on the third frame. A jump of 200 pixels
    // still yields one particle.
    if (glm::distance(pointer, glm::vec2(_prevPos)) < DragStepPixels) return;
  }
  _prevPos = glm::vec3(pointer, 0.0f);
  if (emitter) Emit(*emitter, pointer);
}

void TapEffect::Emit(ParticleSystem& emitter, glm::vec2 screen) const {
  const Camera* camera = ViewCamera();
  if (!camera) return;
  const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, _depth), size);
  EmitParams params;
  // A world-space emitter takes the point as it is; for others it has to be expressed relative to
  // the emitter's own transform, or the emitter's position would be added on top.
  params.position = emitter.simulationSpace() == ParticleSimulationSpace::World
                        ? world
                        : emitter.transform().InverseTransformPoint(world);
  emitter.Emit(params, 1);
}

void TapEffect::LateUpdate() {
  const Camera* camera = ViewCamera();
  if (!camera) return;
  FollowCamera(_particleSystem.get(), *camera);
  FollowCamera(_particleOnDrag.get(), *camera);
}

void TapEffect::FollowCamera(ParticleSystem* emitter, const Camera& camera) const {
  // World-space emitters are left where they are, since their particles are placed by world
  // position.
  if (!emitter || emitter->simulationSpace() != ParticleSimulationSpace::Local) return;
  emitter->transform().SetPosition(camera.transform().position());
  emitter->transform().SetRotation(camera.transform().rotation());
}

}  // namespace Quillbox::UserInterfaces::TapEffects
