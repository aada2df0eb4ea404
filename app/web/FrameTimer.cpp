/*
 * Splits each browser frame into update and draw milliseconds by three clock readings: FrameStarts
 * sets the start, AfterLateUpdate closes the update, and Render closes the draw and stores the
 * pair. The exported functions reach the current timer through g_timer.
 */
#include "FrameTimer.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Runtime.h"

namespace {
FrameTimer* g_timer = nullptr;
}  // namespace

FrameTimer::FrameTimer(Runtime& runtime) : _runtime(runtime) {
  runtime.AddSystem(*this);
  g_timer = this;
}

FrameTimer::~FrameTimer() {
  _runtime.RemoveSystem(*this);
  g_timer = nullptr;
}

// Setting both stamps makes a frame without a late update count 0 ms of update instead of using
// the previous frame's stamp.
void FrameTimer::FrameStarts() { _start = _updated = emscripten_get_now(); }

void FrameTimer::AfterLateUpdate() { _updated = emscripten_get_now(); }

void FrameTimer::Render() {
  _frames.push_back({_updated - _start, emscripten_get_now() - _updated});
  if (_frames.size() > kFramesKept) _frames.pop_front();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* nozzle_frame_times() {
  static std::string text;
  nlohmann::json times = {{"update_ms", nlohmann::json::array()}, {"draw_ms", nlohmann::json::array()}};
  if (g_timer) {
    for (const FrameTimer::Frame& frame : g_timer->_frames) {
      times["update_ms"].push_back(frame.update);
      times["draw_ms"].push_back(frame.draw);
    }
  }
  text = times.dump();
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void nozzle_frame_times_clear() {
  if (g_timer) g_timer->_frames.clear();
}
