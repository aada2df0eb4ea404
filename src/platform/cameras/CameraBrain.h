#pragma once
// Drives the camera on its object (the main camera) from the virtual cameras: each frame it
// updates every enabled virtual camera, shows the one of highest priority and, when that one
// changes, blends from what was shown to the new one over the blend time with an ease in and
// out. It runs after every other LateUpdate, so it sees this frame's motion.
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

class CameraBrain final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = 1000;

  float defaultBlend() const { return _defaultBlend; }
  void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }

  VirtualCamera* activeVirtualCamera() const { return _active.get(); }
  bool isBlending() const { return _blending; }

  void LateUpdate() override;

  static void Describe(TypeBuilder<CameraBrain>& t);

 private:
  static VirtualCamera* Choose();
  void SwitchTo(VirtualCamera* next);
  CameraState Blended(const CameraState& to, float deltaTime);
  CameraState Shown() const;
  void Show(const CameraState& state);

  float _defaultBlend = 2.0f;
  Ref<VirtualCamera> _active;
  Ref<VirtualCamera> _blendFromCamera;  // followed live while it stays enabled
  CameraState _blendFrom;               // its last state, or what was shown when a blend was cut short
  float _blendElapsed = 0.0f;
  bool _blending = false;
};
