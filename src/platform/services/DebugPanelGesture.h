#pragma once
// Recognises the long press that opens the debug panel: a press that starts in the top-left
// corner of the screen and stays there for a second.
#include "platform/input/Pointer.h"

class DebugPanelGesture {
 public:
  static constexpr double kHoldSeconds = 1.0;
  static constexpr float kCornerSize = 80.0f;  // pixels, square

  // Takes the pointer (screen pixels, origin bottom-left) as of `seconds`; true once per press,
  // when it has been held in the corner long enough.
  bool Feed(const PointerSample& pointer, float screenHeight, double seconds);

 private:
  static bool InCorner(glm::vec2 position, float screenHeight);

  bool _wasHeld = false;
  bool _inCorner = false;  // this press began in the corner and has not left it
  bool _fired = false;
  double _pressedAt = 0.0;
};
