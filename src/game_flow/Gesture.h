#pragma once
// A virtual joystick: where the finger went down is an anchor that trails the finger once it is
// farther than MaxDistance pixels, and the vector from the anchor to the finger gives a heading
// and a strength. Sampled once per physics step by its owner.
#include <functional>
#include <glm/vec2.hpp>

#include "player/Direction.h"

namespace App::GameScene::Libs {

class Gesture {
 public:
  static constexpr float MaxDistance = 120.0f;

  explicit Gesture(std::function<void()> callback);

  void Update();
  bool TryGetDirection(Direction& direction) const;
  void RemoveCallback() { _onTouchUpEvent = nullptr; }

 private:
  // Screen-plane only: a finger resting on its anchor is a zero vector, strength 0.
  glm::vec2 _touchPosition{0.0f};
  glm::vec2 _direction{0.0f};
  bool _touching = false;
  std::function<void()> _onTouchUpEvent;
};

}  // namespace App::GameScene::Libs
