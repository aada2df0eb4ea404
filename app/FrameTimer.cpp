/*
 * Takes three clock readings a frame, at its start, after the late update and after drawing, and
 * keeps the two spans between them in a bounded queue. The caller must call FrameStarts before
 * running a frame; the runtime calls the other hooks.
 */
#include "FrameTimer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Objects.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/AtomicFile.h"

namespace {
double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

FrameTimer::FrameTimer(Runtime& runtime) : _runtime(runtime) { runtime.AddSystem(*this); }

FrameTimer::~FrameTimer() { _runtime.RemoveSystem(*this); }

// Setting both means a frame without a late update counts as zero update time, not as a span from
// an older frame.
void FrameTimer::FrameStarts() { _start = _updated = Clock::now(); }

void FrameTimer::AfterLateUpdate() { _updated = Clock::now(); }

void FrameTimer::Render() {
  // Read before InPlay, so a search for the controller is not counted as drawing.
  const Clock::time_point drawn = Clock::now();
  if (!InPlay()) return;
  _frames.push_back({Millis(_updated - _start), Millis(drawn - _updated)});
  // Drops the oldest frame, so a long run keeps its latest ones.
  if (_frames.size() > kFramesKept) _frames.pop_front();
}

bool FrameTimer::InPlay() {
  using App::GameScene::Controllers::GameSceneController;
  if (!_controller) _controller = FindObjectOfType<GameSceneController>();
  const GameSceneController* controller = _controller.get();
  return controller && controller->InPlay();
}

std::string FrameTimer::Json() const {
  nlohmann::json times = {{"update_ms", nlohmann::json::array()}, {"draw_ms", nlohmann::json::array()}};
  for (const Frame& frame : _frames) {
    times["update_ms"].push_back(frame.update);
    times["draw_ms"].push_back(frame.draw);
  }
  return times.dump();
}

bool FrameTimer::Write(const std::string& path) const {
  if (const AtomicFile::Result written = AtomicFile::Write(path, Json(), AtomicFile::Access::Umask); !written) {
    std::fprintf(stderr, "nozzle-dash: the frame times cannot be written: %s\n", written.error.c_str());
    return false;
  }
  Debug::Log("Wrote the times of " + std::to_string(_frames.size()) + " frames in play to " + path);
  return true;
}
