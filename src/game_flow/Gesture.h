#pragma once
// A virtual joystick: where the finger went down is an anchor that trails the finger once it is
// farther than MaxDistance pixels, and the vector from the anchor to the finger gives a heading
// and a strength. Sampled once per physics step by its owner.
// A pad or the keyboard stands in for the finger: the hold control (A, the right trigger, Space)
// is the finger down and the steer control (stick, arrow keys) the drag, its tilt the fraction of
// MaxDistance dragged, so a centred stick is a finger resting on its anchor. A hold that was
// already down when the gesture was made (the press that started play) counts only after it is
// let go once.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "player/Direction.h"

class Camera;

namespace App::GameScene::Libs {

class Gesture {
 public:
  static constexpr float MaxDistance = 120.0f;

  explicit Gesture(std::function<void()> callback);

  void Update();
  bool TryGetDirection(Direction& direction) const;
  void RemoveCallback() { _onTouchUpEvent = nullptr; }

 private:
  void UpdateFromControls(glm::vec2 steer);

  glm::vec3 _touchPosition{0.0f};
  glm::vec3 _direction{0.0f};
  bool _touching = false;
  bool _controlsArmed = false;
  std::function<void()> _onTouchUpEvent;
  Ref<Camera> _camera;
};

}  // namespace App::GameScene::Libs
