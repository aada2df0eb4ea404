/*
 * Plays the game offscreen up to an asked time and writes that one frame as a PNG. RunScreenshot
 * sets up the context, the systems and the first scene, RunToCapture steps fixed frames to the
 * target, and the pixels are then encoded and written. A failure on the way ends with exit code 1
 * and leaves the later steps undone.
 */
#include <cmath>
#include <cstdio>

#include "ErrorScreen.h"
#include "FrameLoops.h"
#include "OffscreenGl.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/render/PngFile.h"
#include "platform/systems/PlatformSystems.h"
#include "workbench/AutoplayBot.h"

namespace {

constexpr int64_t kFrameMicros = 25000;  // the headless frame, so the picture repeats exactly

int Fail(const std::string& why) {
  std::fprintf(stderr, "nozzle-dash: no screenshot: %s\n", why.c_str());
  return 1;
}

// The first frame whose game time reaches `at`; frame n ends at n / 40 s.
int64_t FrameAt(double at) { return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(at * 1e6 / kFrameMicros - 1e-6))); }

bool RunToCapture(const LaunchOptions& options, Runtime& runtime, RenderSystem& render) {
  // At 1 s the quotient is 40, less a millionth, and rounds up to frame 40. Without that slack, a
  // rounding error just above 40 would give 41. A time of 0 gives frame 1.
  const int64_t target = FrameAt(options.screenshotAt);
  while (runtime.clock().frameCount() < target) {
    if (ShouldStop(options, runtime)) return false;
    // Requested before the target frame runs, so that the request is waiting when that frame is
    // drawn.
    if (runtime.clock().frameCount() + 1 == target) render.RequestCapture();
    runtime.RunFrameMicros(kFrameMicros);
    ErrorScreen::ShowIfFatal(runtime);
  }
  return true;
}

}  // namespace

int RunScreenshot(const LaunchOptions& options, Runtime& runtime) {
  std::string error;
  const OffscreenGl gl = OffscreenGl::Open(options, error);
  if (!gl.backend) return Fail(error);
  GlBackend* backend = gl.backend.get();
  ScriptedPointer idle;
  AutoplayBot bot;
  // Declared after the context and both pointers, so it is destroyed before them and its
  // references stay valid. Without autoplay the idle pointer is used.
  PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                    .renderBackend = *backend,
                                    .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : idle});
  RenderSystem& render = systems.render();
  if (!StartFirstScene(options, runtime)) return 1;
  LetAdsCloseThemselves();
  if (!RunToCapture(options, runtime, render)) return Fail("the game stopped before the frame at the asked time");
  const std::optional<RgbaImage> image = render.TakeCapture();
  const std::string bytes = image ? PngFile::Encode(*image) : std::string();
  // Empty bytes stand for a missing capture as well as a failed encoding.
  if (bytes.empty()) return Fail("the frame's pixels could not be read back");
  if (const AtomicFile::Result written = AtomicFile::Write(options.screenshot, bytes, AtomicFile::Access::Umask); !written) {
    return Fail(written.error);
  }
  Debug::Log("Wrote " + options.screenshot + " (" + std::to_string(image->width) + " x " + std::to_string(image->height) +
             ", the frame at " + std::to_string(runtime.clock().unscaledTime()) + " s) with " + backend->description());
  return 0;
}
