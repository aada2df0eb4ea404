/*
 * Samples the pointer and controls once per frame, passes them through the filter if one is set,
 * and derives the press and release edges. The static queries read that stored sample from the
 * newest Input, so they agree throughout a frame.
 */
#include "platform/input/Input.h"

#include "platform/core/Runtime.h"

namespace {
Input* g_current = nullptr;
PointerFilter* g_filter = nullptr;
}  // namespace

void Input::SetFilter(PointerFilter* filter) { g_filter = filter; }

Input::Input(Runtime& runtime, PointerSource& source, ControlSource* controls)
    : _runtime(runtime), _source(source), _controls(controls) {
  _runtime.AddSystem(*this);
  g_current = this;
}

Input::~Input() {
  _runtime.RemoveSystem(*this);
  // An older Input destroyed after a newer one was made leaves the newer in place.
  if (g_current == this) g_current = nullptr;
}

void Input::BeforeFrame() {
  _now = _source.Sample();
  _controlsNow = _controls ? _controls->Sample() : ControlSample{};
  if (g_filter) {
    _now = g_filter->Filter(_now);
    _controlsNow = g_filter->FilterControls(_controlsNow);
  }
  // Edges come from the filtered samples: held off, on, on, off gives _down in the second frame
  // and _up in the fourth.
  _down = _now.held && !_wasHeld;
  _up = !_now.held && _wasHeld;
  _wasHeld = _now.held;
}

const Input* Input::Current() { return g_current; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Current() && Current()->_down; }
bool Input::GetMouseButton(int button) { return button == 0 && Current() && Current()->_now.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current() && Current()->_up; }
glm::vec2 Input::mousePosition() { return Current() ? Current()->_now.position : glm::vec2(0.0f); }
glm::vec2 Input::mouseScrollDelta() { return Current() ? Current()->_now.scroll : glm::vec2(0.0f); }
int Input::touchCount() { return GetMouseButton(0) ? 1 : 0; }

const ControlSample& Input::controls() {
  // Static because the caller receives a reference.
  static const ControlSample idle;
  return Current() ? Current()->_controlsNow : idle;
}
