#pragma once
// The primary pointer (mouse left button or first finger), sampled once at the start of each
// frame. Positions are screen pixels with the origin at the bottom-left, y up.
#include <glm/vec2.hpp>

#include "platform/input/Controls.h"

struct PointerSample {
  bool held = false;
  glm::vec2 position{0.0f};
  glm::vec2 scroll{0.0f};  // mouse-wheel steps since the last sample, y > 0 away from the user
};

// Where the pointer state comes from: the window's events, or a script in tests and the bot.
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  virtual PointerSample Sample() = 0;
};

// Sees each frame's samples before the game does and may replace them: recording, replay.
class PointerFilter {
 public:
  virtual ~PointerFilter() = default;
  virtual PointerSample Filter(const PointerSample& sampled) = 0;
  virtual ControlSample FilterControls(const ControlSample& sampled) { return sampled; }
};
