/*
 * Turns successive pointer samples into a single trigger per press; Feed must also see the
 * released samples, since these are what arm it again.
 */
#include "platform/services/DebugPanelGesture.h"

bool DebugPanelGesture::InCorner(glm::vec2 position, float screenHeight) {
  // The origin is at the bottom, so a height of 720 puts the corner at y 640 to 720.
  return position.x >= 0.0f && position.x <= kCornerSize && position.y <= screenHeight &&
         position.y >= screenHeight - kCornerSize;
}

bool DebugPanelGesture::Feed(const PointerSample& pointer, float screenHeight, double seconds) {
  if (!pointer.held) {
    _wasHeld = false;
    return false;
  }
  if (!_wasHeld) {
    _wasHeld = true;
    _inCorner = InCorner(pointer.position, screenHeight);
    _fired = false;
    _pressedAt = seconds;
  }
  // Once false, this stays false until the next press, so leaving and returning does not count.
  _inCorner = _inCorner && InCorner(pointer.position, screenHeight);
  if (!_inCorner || _fired || seconds - _pressedAt < kHoldSeconds) return false;
  _fired = true;
  return true;
}
