#pragma once
// A pointer driven by a script: tests and the bot press, drag and release it.
#include <glm/vec2.hpp>

#include "platform/input/Pointer.h"

class ScriptedPointer final : public PointerSource {
 public:
  void Down(glm::vec2 position) {
    _state.held = true;
    _state.position = position;
  }
  void MoveTo(glm::vec2 position) { _state.position = position; }
  void Up() { _state.held = false; }
  PointerSample Sample() override { return _state; }

 private:
  PointerSample _state;
};
