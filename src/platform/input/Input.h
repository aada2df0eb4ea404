#pragma once
// Pointer state of the current frame:
//   GetMouseButtonDown(0) the frame it went down, GetMouseButton(0) while held,
//   GetMouseButtonUp(0) the frame it was released; mousePosition() in screen pixels;
//   mouseScrollDelta() the wheel's steps this frame; controls() the keyboard and pads
//   (Controls.h), all idle when the launch reads none.
#include <glm/vec2.hpp>

#include "platform/core/RuntimeSystem.h"
#include "platform/input/Pointer.h"

class Runtime;

class Input final : public RuntimeSystem {
 public:
  Input(Runtime& runtime, PointerSource& source, ControlSource* controls = nullptr);
  ~Input() override;
  void BeforeFrame() override;

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  // Mouse-wheel steps of this frame (y > 0: away from the user).
  static glm::vec2 mouseScrollDelta();
  static int touchCount();
  static const ControlSample& controls();
  // Every Input, now and later, passes its samples through `filter` (null: none) until reset.
  static void SetFilter(PointerFilter* filter);

 private:
  static const Input* Current();
  Runtime& _runtime;
  PointerSource& _source;
  ControlSource* _controls;
  PointerSample _now;
  ControlSample _controlsNow;
  bool _wasHeld = false;
  bool _down = false;
  bool _up = false;
};
