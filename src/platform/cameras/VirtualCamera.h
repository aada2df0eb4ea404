#pragma once
// A virtual camera: a placement the camera brain can show. It follows a target at an offset,
// closing the gap with per-axis damping, and turns to face its look-at target. The enabled one of
// highest priority is shown (on a tie, the one enabled last).
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;
template <class T>
class TypeBuilder;

// How the follow offset is read: in world axes, or turned with the target's heading.
enum class FollowBinding { World, LockToTargetWithWorldUp };
NOZZLE_ENUM_NAMES(FollowBinding, {FollowBinding::World, "World"},
                  {FollowBinding::LockToTargetWithWorldUp, "LockToTargetWithWorldUp"});

// A placement and lens, as shown or blended by the brain.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

class VirtualCamera final : public Behaviour {
 public:
  int priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  Transform* follow() const { return _follow.get(); }
  void SetFollow(Transform* target) { _follow = target; }
  Transform* lookAt() const { return _lookAt.get(); }
  void SetLookAt(Transform* target) { _lookAt = target; }
  glm::vec3 followOffset() const { return _followOffset; }
  void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
  // Seconds, per axis, to close 99% of a gap to the follow point; 0 follows rigidly.
  glm::vec3 damping() const { return _damping; }
  void SetDamping(const glm::vec3& seconds) { _damping = seconds; }
  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

  // Moves this object for the frame (the brain calls it once per frame for every enabled camera).
  // The first update after enabling goes straight to the follow point.
  void UpdateCameraState(float deltaTime);
  CameraState State() const;

  // Enabled virtual cameras on active objects, in the order they were enabled.
  static const std::vector<VirtualCamera*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<VirtualCamera>& t);

 private:
  glm::vec3 FollowPoint() const;
  void Aim();

  int _priority = 10;
  Ref<Transform> _follow;
  Ref<Transform> _lookAt;
  glm::vec3 _followOffset{0.0f, 0.0f, -10.0f};
  glm::vec3 _damping{1.0f};
  FollowBinding _binding = FollowBinding::LockToTargetWithWorldUp;
  float _fieldOfView = 60.0f;
  bool _placed = false;  // false until the first update after enabling
};
