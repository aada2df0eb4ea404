/*
 * Moves every enabled virtual camera in LateUpdate, picks a winner and copies its state, or a mix
 * while a blend runs, to this object's transform and Camera. SwitchTo records where a blend starts
 * and Blended advances it, sharing _blendFrom, _blendElapsed and _blending. The cameras are
 * updated before the choice, so the state shown belongs to this frame.
 */
#include "platform/cameras/CameraBrain.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {

// Flat at both ends, for t in 0..1: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

CameraState Mix(const CameraState& a, const CameraState& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace

void CameraBrain::Describe(TypeBuilder<CameraBrain>& t) { t.Field("_defaultBlend", &CameraBrain::_defaultBlend); }

// On equal priorities the camera enabled last wins.
VirtualCamera* CameraBrain::Choose() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::Enabled()) {
    if (!best || camera->priority() > best->priority() ||
        (camera->priority() == best->priority() && camera->EnableSequence() > best->EnableSequence())) {
      best = camera;
    }
  }
  return best;
}

void CameraBrain::LateUpdate() {
  const float dt = Time::deltaTime();
  for (VirtualCamera* camera : VirtualCamera::Enabled()) camera->UpdateCameraState(dt);
  VirtualCamera* next = Choose();
  if (next != _active.get()) SwitchTo(next);
  if (!_active) return;
  Show(_blending ? Blended(_active->State(), dt) : _active->State());
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
  // Without an old or a new camera, or without a blend time, there is nothing to mix, so the view
  // jumps.
  const bool cut = !_active || !next || _defaultBlend <= 0.0f;
  if (!cut) {
    // Mid-blend the outgoing view is a mix of two cameras: freeze it where it is.
    _blendFromCamera = _blending ? nullptr : _active.get();
    _blendFrom = Shown();
    _blendElapsed = 0.0f;
  }
  _blending = !cut;
  _active = next;
}

CameraState CameraBrain::Blended(const CameraState& to, float deltaTime) {
  // Once the outgoing camera is disabled, the last state copied here stays as the start of the
  // blend.
  if (_blendFromCamera && _blendFromCamera->isActiveAndEnabled()) _blendFrom = _blendFromCamera->State();
  _blendElapsed += deltaTime;
  // Half a second into a 2 s blend gives t = 0.25.
  const float t = std::min(1.0f, _blendElapsed / _defaultBlend);
  if (t >= 1.0f) _blending = false;
  return Mix(_blendFrom, to, EaseInOut(t));
}

CameraState CameraBrain::Shown() const {
  const Camera* camera = gameObject().GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView() : 60.0f};
}

void CameraBrain::Show(const CameraState& state) {
  transform().SetPositionAndRotation(state.position, state.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}
