#pragma once
// Each frame's own timing for the frame budgets, the update and the draw apart: the update runs
// from the frame's start to the end of its late update (the sound following its sources
// included), the draw from there to the end of the renderer's work (the UI's layout and draw list
// with it). Only frames in play count (the stage's play state), so a run's boot, loads and menus
// do not water the figures down. The page reads them through nozzle_frame_times() (app/web); a
// desktop run writes them with --frame-times.
#include <chrono>
#include <deque>
#include <string>

#include "game_flow/GameSceneController.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeSystem.h"

class Runtime;

class FrameTimer final : public RuntimeSystem {
 public:
  static constexpr size_t kFramesKept = 24000;  // ten minutes at 40 frames a second

  // Registers with the runtime; built after the other systems, so its hooks run last.
  explicit FrameTimer(Runtime& runtime);
  ~FrameTimer() override;
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Call just before the runtime's frame.
  void FrameStarts();
  void AfterLateUpdate() override;
  void Render() override;

  // {"update_ms": [...], "draw_ms": [...]}, oldest first.
  std::string Json() const;
  void Clear() { _frames.clear(); }
  // Json() to `path`, whole or not at all; says what went wrong and returns false when it cannot.
  bool Write(const std::string& path) const;

 private:
  using Clock = std::chrono::steady_clock;
  bool InPlay();

  Runtime& _runtime;
  Clock::time_point _start, _updated;
  // Looked up again only once the scene that held it is gone: a search walks every object.
  Ref<App::GameScene::Controllers::GameSceneController> _controller;
  struct Frame {
    double update, draw;
  };
  std::deque<Frame> _frames;
};
