#include "game_flow/Gesture.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Objects.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace App::GameScene::Libs {

Gesture::Gesture(std::function<void()> callback)
    : _onTouchUpEvent(std::move(callback)), _camera(FindObjectOfType<Camera>()) {}

void Gesture::Update() {
  const ControlSample& controls = Input::controls();
  if (!controls.hold) _controlsArmed = true;
  const glm::vec3 pointer(Input::mousePosition(), 0.0f);
  const bool down = Input::GetMouseButton(0);
  if (!down && controls.hold && _controlsArmed) {
    UpdateFromControls(controls.steer);
    return;
  }
  if (down && _touching) {
    _direction = pointer - _touchPosition;
    if (glm::dot(_direction, _direction) > MaxDistance * MaxDistance) {
      _touchPosition = pointer - glm::normalize(_direction) * MaxDistance;
    }
  } else if (!down && _touching) {
    _touching = false;
    if (_onTouchUpEvent) _onTouchUpEvent();
  } else if (down) {
    _touching = true;
    // The anchor carries the camera's depth; the drag vector keeps that term until the anchor moves.
    const float depth = _camera ? std::abs(_camera->transform().position().z) : 0.0f;
    _touchPosition = glm::vec3(pointer.x, pointer.y, depth);
  }
}

void Gesture::UpdateFromControls(glm::vec2 steer) {
  _touching = true;
  _direction = glm::vec3(steer * MaxDistance, 0.0f);
}

bool Gesture::TryGetDirection(Direction& direction) const {
  if (!_touching) {
    direction = Direction::Default;
    return false;
  }
  direction.Distance = glm::length(_direction) / MaxDistance;
  direction.Angle = std::atan2(_direction.y, _direction.x) * -57.29578f + 90.0f;
  return true;
}

}  // namespace App::GameScene::Libs
