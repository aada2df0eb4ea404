/*
 * Keeps the list of enabled cameras and works out each one's placement. UpdateCameraState moves
 * the object toward FollowPoint and then calls Aim, and State reads the result back from the
 * transform.
 */
#include "platform/cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace {

// Pointers are borrowed: OnEnable appends and OnDisable must erase before the camera goes away.
std::vector<VirtualCamera*> g_enabled;

// The share of a gap closed in dt when 99% of it closes in `seconds`.
float Closed(float seconds, float dt) { return seconds <= 0.0f ? 1.0f : 1.0f - std::exp(-std::log(100.0f) * dt / seconds); }

}  // namespace

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
  t.Field("_priority", &VirtualCamera::_priority)
      .Field("_follow", &VirtualCamera::_follow)
      .Field("_lookAt", &VirtualCamera::_lookAt)
      .Field("_followOffset", &VirtualCamera::_followOffset)
      .Field("_damping", &VirtualCamera::_damping)
      .Field("_binding", &VirtualCamera::_binding)
      .Field("_fieldOfView", &VirtualCamera::_fieldOfView);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return g_enabled; }

void VirtualCamera::OnEnable() {
  _placed = false;
  g_enabled.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(g_enabled, this); }

// Needs _follow to be set; UpdateCameraState checks it first.
glm::vec3 VirtualCamera::FollowPoint() const {
  if (_binding == FollowBinding::World) return _follow->position() + _followOffset;
  const glm::vec3 forward = _follow->forward();
  // Only the heading turns the offset, not pitch or roll. A target facing +X has a heading of 90
  // degrees, so (0, 0, -10) becomes (-10, 0, 0), still behind it.
  const float heading = std::atan2(forward.x, forward.z);  // a target facing straight up keeps heading 0
  return _follow->position() + glm::angleAxis(heading, glm::vec3(0, 1, 0)) * _followOffset;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  if (_follow) {
    const glm::vec3 goal = FollowPoint();
    glm::vec3 position = goal;
    if (_placed) {
      const glm::vec3 from = transform().position();
      for (int axis = 0; axis < 3; ++axis) {
        // With a damping of 1 s and a dt of 0.5 s the share is 0.9, so a gap of 10 shrinks to 1.
        position[axis] = from[axis] + (goal[axis] - from[axis]) * Closed(_damping[axis], deltaTime);
      }
    }
    transform().SetPosition(position);
  }
  // Set even without a follow target, so one assigned later is approached with damping.
  _placed = true;
  Aim();
}

void VirtualCamera::Aim() {
  if (!_lookAt) return;
  const glm::vec3 toTarget = _lookAt->position() - transform().position();
  // Too short to normalize; the old rotation stays.
  if (glm::length(toTarget) < 1e-5f) return;
  const glm::vec3 direction = glm::normalize(toTarget);
  // Looking straight down or up has no heading of its own: keep world forward at the top.
  const bool vertical = std::abs(direction.y) > 0.9999f;
  transform().SetRotation(glm::quatLookAtLH(direction, vertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
}

CameraState VirtualCamera::State() const { return {transform().position(), transform().rotation(), _fieldOfView}; }
