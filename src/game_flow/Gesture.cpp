/*
 * Turns the sampled pointer into a touch with an anchor, from which TryGetDirection derives
 * heading and strength. Update comes first in a step and calls the lift callback itself.
 */
#include "game_flow/Gesture.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace App::GameScene::Libs {

Gesture::Gesture(std::function<void()> callback) : _onTouchUpEvent(std::move(callback)) {}

void Gesture::Update() {
  const glm::vec2 pointer = Input::mousePosition();
  const bool down = Input::GetMouseButton(0);
  if (down && _touching) {
    _direction = pointer - _touchPosition;
    if (glm::dot(_direction, _direction) > MaxDistance * MaxDistance) {
      // At 150 pixels the anchor moves up by 30, but _direction keeps 150 for this step, a
      // strength of 1.25.
      _touchPosition = pointer - glm::normalize(_direction) * MaxDistance;
    }
  } else if (!down && _touching) {
    _touching = false;
    if (_onTouchUpEvent) _onTouchUpEvent();
  } else if (down) {
    // The first step of a touch still reports the previous drag vector.
    _touching = true;
    _touchPosition = pointer;
  }
}

bool Gesture::TryGetDirection(Direction& direction) const {
  if (!_touching) {
    direction = Direction::Default;
    return false;
  }
  direction.Distance = glm::length(_direction) / MaxDistance;
  // Degrees clockwise from (0, 1): that vector gives -90 + 90 = 0, and (1, 0) gives 90.
  direction.Angle = std::atan2(_direction.y, _direction.x) * -57.29578f + 90.0f;
  return true;
}

}  // namespace App::GameScene::Libs
