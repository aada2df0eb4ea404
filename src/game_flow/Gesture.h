#pragma once
// A virtual joystick: where the finger went down is an anchor that trails the finger once it is
// farther than MaxDistance pixels, and the vector from the anchor to the finger gives a heading
// and a strength. Sampled once per physics step by its owner.
// A pad or the keyboard stands in for the finger: the hold control (A, the right trigger, Space)
// is the finger down and the steer control (stick, arrow keys) the drag, its tilt the fraction of
// MaxDistance dragged, so a centred stick is a finger resting on its anchor. A hold that was
// already down when the gesture was made (the press that started play) counts only after it is
// let go once.
// The steering sensitivity option divides the radius a drag needs for full strength and
// multiplies a stick's tilt. With hold-to-toggle on, no finger is held: a tap (or a press of the
// hold control) starts the gesture and the next one ends it, which fires; in between a drag, the
// stick or the keys steer, and with none of them the gesture holds the runner's heading.
#include <functional>
#include <glm/vec2.hpp>

#include "platform/input/Controls.h"
#include "player/Direction.h"

namespace App::GameScene::Libs {

class Gesture {
 public:
  static constexpr float MaxDistance = 120.0f;
  // Hold-to-toggle: a press that ends within this many steps, having moved less than
  // kTapTravel pixels, is a tap; a longer or wider one was steering.
  static constexpr int kTapSteps = 15;
  static constexpr float kTapTravel = 20.0f;

  explicit Gesture(std::function<void()> callback);

  void Update();
  bool TryGetDirection(Direction& direction) const;
  // Touching with nothing steering (hold-to-toggle): the owner keeps the runner on its heading.
  bool HoldsHeading() const { return _touching && _holdingHeading; }
  void RemoveCallback() { _onTouchUpEvent = nullptr; }

 private:
  void UpdateHeld(const ControlSample& controls, glm::vec2 pointer, bool down);
  void UpdateToggled(const ControlSample& controls, glm::vec2 pointer, bool down);
  void UpdateFromControls(glm::vec2 steer);
  void Drag(glm::vec2 pointer);
  void Release();
  float Radius() const;

  // Screen-plane only: a finger resting on its anchor is a zero vector, strength 0.
  glm::vec2 _touchPosition{0.0f};
  glm::vec2 _direction{0.0f};
  bool _touching = false;
  bool _controlsArmed = false;
  bool _controlsHeld = false;     // the hold control as of the last step
  bool _pointerDown = false;      // the pointer as of the last step
  bool _holdingHeading = false;
  bool _pressStarted = false;     // hold-to-toggle: the press under way started the gesture
  int _pressSteps = 0;
  float _pressTravel = 0.0f;
  std::function<void()> _onTouchUpEvent;
};

}  // namespace App::GameScene::Libs
