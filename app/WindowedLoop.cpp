#include <chrono>
#include <cstdio>
#include <thread>

#include "AutoplayBot.h"
#include "ErrorScreen.h"
#include "FrameLoops.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/SdlPointer.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"
#include "platform/services/DebugPanelOverlay.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/video/ScreenRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps until the next frame is due; a frame that ran long starts the schedule afresh instead
// of rushing the following ones.
void WaitForNextFrame(Clock::time_point& due, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  due += period;
  const Clock::time_point now = Clock::now();
  if (due + period < now) due = now;
  std::this_thread::sleep_until(due);
}

int RunFrames(const LaunchOptions& options, Runtime& runtime, Window& window, SdlPointer& pointer,
              ScreenRecorder& recorder, const std::function<bool()>& afterFrame) {
  Clock::time_point last = Clock::now() - std::chrono::milliseconds(25);
  Clock::time_point due = Clock::now();
  while (!ShouldStop(options, runtime)) {
    if (!window.PumpEvents([&pointer](const void* event) { pointer.HandleEvent(event); })) break;
    const Clock::time_point now = Clock::now();
    recorder.BeforeFrame();
    runtime.RunFrameMicros(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
    recorder.AfterFrame();
    if (afterFrame && !afterFrame()) break;
    last = now;
    ErrorScreen::ShowIfFatal(runtime);
    WaitForNextFrame(due, runtime.targetFrameRate());
  }
  return 0;
}

}  // namespace

int RunWindowed(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame) {
  WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.fullscreen = options.fullscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(windowOptions, error);
  std::unique_ptr<GlBackend> backend = window ? GlBackend::Create(*window, GlBackend::Target::Window, error) : nullptr;
  if (!backend) {
    std::fprintf(stderr, "nozzle-dash: %s; running headless\n", error.c_str());
    backend.reset();
    window.reset();
    return RunHeadless(options, runtime, afterFrame);
  }
  Debug::LogVerbose("Rendering with " + backend->description());
  SdlPointer pointer;
  // With --autoplay the bot's finger replaces the mouse; the window's pointer events go unread.
  AutoplayBot bot;
  PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                    .renderBackend = *backend,
                                    .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : pointer,
                                    .audio = AudioSystem::Backend::Mixer});
  // Released before the window it draws into (declared after it).
  const std::unique_ptr<DebugPanelOverlay> debugPanel = DebugPanelOverlay::Attach(*window);
  // F12 records the window with its sound into the data folder.
  ScreenRecorder recorder(*window, systems.render(), systems.audio(), Application::persistentDataPath());
  StartFirstScene(options, runtime);  // a scene that cannot load shows on the error screen
  if (options.autoplay) LetAdsCloseThemselves();
  return RunFrames(options, runtime, *window, pointer, recorder, afterFrame);
}
