#pragma once
// The pointer of the game window: the left mouse button, or the first finger on a touch screen.
// Positions are the game screen's pixels (Screen's size and origin in the drawable, which the
// window keeps current) from its bottom-left corner, y up. A press and release that both fall between two frames still read as
// held for one frame, so a quick tap is never lost. Wheel steps add up until the next sample.
#include <cstdint>

#include "platform/input/Pointer.h"

class SdlPointer final : public PointerSource {
 public:
  // One SDL event (a const SDL_Event*); kinds other than mouse, touch and focus are ignored.
  void HandleEvent(const void* sdlEvent);
  PointerSample Sample() override;

 private:
  void Press(glm::vec2 position);
  void Release();

  PointerSample _state;
  bool _pressedSinceSample = false;
  bool _fingerTracked = false;
  int64_t _finger = 0;
};
