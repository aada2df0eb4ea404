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
  // Wheel steps read by the next sample only.
  void Scroll(glm::vec2 steps) { _state.scroll += steps; }
  PointerSample Sample() override {
    const PointerSample sample = _state;
    _state.scroll = glm::vec2(0.0f);
    return sample;
  }

 private:
  PointerSample _state;
};
