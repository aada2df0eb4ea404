#pragma once
// What a pointer handler is told: where the pointer is and was pressed (screen pixels, origin
// bottom-left), how far it moved since the last frame, and the objects it is over and pressed.
#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

class GameObject;

struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  Ref<GameObject> pointerEnter;  // the object whose graphic is under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  bool dragging = false;
};
