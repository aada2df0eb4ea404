#include "game_flow/Gesture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game_common/PlayerOptions.h"
#include "platform/input/Input.h"

namespace App::GameScene::Libs {

Gesture::Gesture(std::function<void()> callback) : _onTouchUpEvent(std::move(callback)) {}

void Gesture::Update() {
  const ControlSample& controls = Input::controls();
  if (!controls.hold) _controlsArmed = true;
  const glm::vec2 pointer = Input::mousePosition();
  const bool down = Input::GetMouseButton(0);
  if (App::Libs::PlayerOptions::HoldToToggle()) {
    UpdateToggled(controls, pointer, down);
  } else {
    UpdateHeld(controls, pointer, down);
  }
  _pointerDown = down;
  _controlsHeld = controls.hold && _controlsArmed;
}

float Gesture::Radius() const { return MaxDistance / App::Libs::PlayerOptions::SteeringSensitivity(); }

void Gesture::UpdateHeld(const ControlSample& controls, glm::vec2 pointer, bool down) {
  _holdingHeading = false;
  if (!down && controls.hold && _controlsArmed) {
    UpdateFromControls(controls.steer);
  } else if (down && _touching) {
    Drag(pointer);
  } else if (!down && _touching) {
    Release();
  } else if (down) {
    // The first step of a touch still reports the previous drag vector.
    _touching = true;
    _touchPosition = pointer;
  }
}

void Gesture::UpdateToggled(const ControlSample& controls, glm::vec2 pointer, bool down) {
  const bool controlPressed = controls.hold && _controlsArmed && !_controlsHeld;
  if (down && !_pointerDown) {  // a press begins
    _pressStarted = !_touching;
    _pressSteps = 0;
    _pressTravel = 0.0f;
    _touchPosition = pointer;
    _direction = glm::vec2(0.0f);
    _touching = true;
  } else if (down) {
    ++_pressSteps;
    _pressTravel = std::max(_pressTravel, glm::length(pointer - _touchPosition));
    Drag(pointer);
  } else if (_pointerDown && !_pressStarted && _pressSteps <= kTapSteps && _pressTravel < kTapTravel) {
    Release();  // the second tap
    return;
  }
  if (controlPressed) {
    if (_touching) {
      Release();
      return;
    }
    _touching = true;
  }
  if (!_touching) return;
  const glm::vec2 steer = controls.steer * App::Libs::PlayerOptions::SteeringSensitivity();
  const bool dragging = down && glm::length(_direction) >= kTapTravel;
  if (!dragging && steer != glm::vec2(0.0f)) UpdateFromControls(controls.steer);
  _holdingHeading = !dragging && steer == glm::vec2(0.0f);
}

// The stick's tilt is a drag of that fraction of the radius.
void Gesture::UpdateFromControls(glm::vec2 steer) {
  _touching = true;
  glm::vec2 scaled = steer * App::Libs::PlayerOptions::SteeringSensitivity();
  if (glm::length(scaled) > 1.0f) scaled = glm::normalize(scaled);
  _direction = scaled * Radius();
}

void Gesture::Drag(glm::vec2 pointer) {
  const float radius = Radius();
  _direction = pointer - _touchPosition;
  if (glm::dot(_direction, _direction) > radius * radius) _touchPosition = pointer - glm::normalize(_direction) * radius;
}

void Gesture::Release() {
  _touching = false;
  _holdingHeading = false;
  if (_onTouchUpEvent) _onTouchUpEvent();
}

bool Gesture::TryGetDirection(Direction& direction) const {
  if (!_touching) {
    direction = Direction::Default;
    return false;
  }
  direction.Distance = glm::length(_direction) / Radius();
  direction.Angle = std::atan2(_direction.y, _direction.x) * -57.29578f + 90.0f;
  return true;
}

}  // namespace App::GameScene::Libs
