#pragma once
// What a pointer handler is told: where the pointer is and was pressed (screen pixels, origin
// bottom-left), how far it moved since the last frame, the wheel, and the objects it is over and pressed.
#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

class GameObject;

struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  Ref<GameObject> pointerEnter;  // the object whose graphic is under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  glm::vec2 scrollDelta{0.0f};  // the mouse wheel's steps this frame
  // The press has moved further than EventSystem::kDragThreshold from where it began: it is a
  // drag now, and the click that may end it was no tap.
  bool dragging = false;
};
