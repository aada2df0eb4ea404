#pragma once
// The page's own timing of each frame (performance.now()), the update and the draw apart: the
// update runs from the frame's start to the end of its late update, the draw from there to the end
// of the renderer's work. The page reads the recent frames with the exported nozzle_frame_times()
// (JSON: {"update_ms": [...], "draw_ms": [...]}, oldest first) and starts over with
// nozzle_frame_times_clear().
#include <deque>

#include "platform/core/RuntimeSystem.h"

class Runtime;

extern "C" const char* nozzle_frame_times();
extern "C" void nozzle_frame_times_clear();

class FrameTimer final : public RuntimeSystem {
 public:
  static constexpr size_t kFramesKept = 2400;  // a minute at 40 frames a second

  // Registers with the runtime; built after the other systems, so its hooks run last. One per launch.
  explicit FrameTimer(Runtime& runtime);
  ~FrameTimer() override;
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Call just before the runtime's frame.
  void FrameStarts();
  void AfterLateUpdate() override;
  void Render() override;

 private:
  Runtime& _runtime;
  double _start = 0.0;
  double _updated = 0.0;
  struct Frame {
    double update, draw;
  };
  std::deque<Frame> _frames;
  friend const char* ::nozzle_frame_times();
  friend void ::nozzle_frame_times_clear();
};
