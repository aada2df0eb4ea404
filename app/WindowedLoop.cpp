/*
 * Paces the windowed game on the desktop. Each round handles events, runs a frame as long as the
 * real time since the last one began, lets the recorder and the observer see it, then sleeps until
 * the next is due. If no window can be had, the same launch runs headless with the same observer.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "FrameLoops.h"
#include "FrameTimer.h"
#include "WindowedGame.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/video/ScreenRecorder.h"
#include "workbench/AutoplayBot.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Sleeps until the next frame is due; a frame that ran long starts the schedule afresh instead
// of rushing the following ones.
void WaitForNextFrame(SteadyClock::time_point& due, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  due += period;
  const SteadyClock::time_point now = SteadyClock::now();
  // At 40 frames a second and due at 125 ms, a frame ending at 140 keeps the schedule and the next
  // is due at 150. One ending at 160 is over a period late, so due becomes 160.
  if (due + period < now) due = now;
  std::this_thread::sleep_until(due);
}

}  // namespace

int RunWindowed(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame) {
  std::string error;
  std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, runtime, error);
  if (!game) {
    std::fprintf(stderr, "nozzle-dash: %s; running headless\n", error.c_str());
    return RunHeadless(options, runtime, afterFrame);
  }
  // F12 records the window with its sound into the data folder.
  PlatformSystems& systems = game->systems();
  ScreenRecorder recorder(game->window(), systems.render(), systems.audio(), Application::persistentDataPath());
  // Set 25 ms back so that the first frame has a usual length instead of almost none.
  SteadyClock::time_point last = SteadyClock::now() - std::chrono::milliseconds(25);
  SteadyClock::time_point due = SteadyClock::now();
  std::optional<FrameTimer> timer;
  if (!options.frameTimes.empty()) timer.emplace(runtime);
  while (game->HandleEvents()) {
    const SteadyClock::time_point now = SteadyClock::now();
    recorder.BeforeFrame();
    if (timer) timer->FrameStarts();
    game->RunFrame(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
    recorder.AfterFrame();
    if (afterFrame && !afterFrame()) break;
    last = now;
    WaitForNextFrame(due, runtime.targetFrameRate());
  }
  // The exit code is 1 only when frame times were asked for and could not be written.
  return timer && !timer->Write(options.frameTimes) ? 1 : 0;
}
