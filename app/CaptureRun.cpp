// --capture FILE.mp4: the frames a screenshot run would draw, every one of them, with the game's
// mixed sound, written as a video.
#include <cstdio>

#include "FrameLoops.h"
#include "OffscreenGl.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/systems/PlatformSystems.h"
#include "workbench/AutoplayBot.h"
#include "workbench/FrameCapture.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "nozzle-dash: no capture: %s\n", why.c_str());
  return 1;
}

// Steps the game by the capture's fixed frame length, so slow drawing or encoding does not alter
// the timing in the video. The first frame that cannot be taken ends the loop with its reason in
// error.
bool CaptureFrames(const LaunchOptions& options, Runtime& runtime, FrameCapture& capture, std::string& error) {
  while (!ShouldStop(options, runtime)) {
    capture.BeforeFrame();
    runtime.RunFrameMicros(FrameCapture::FrameMicros);
    if (!capture.AfterFrame(error)) return false;
  }
  return true;
}

}  // namespace

int RunCapture(const LaunchOptions& options, Runtime& runtime) {
  std::string error;
  // Declared before the systems and the capture, which are built on its backend; locals are
  // destroyed in reverse order, so the backend outlives both.
  const OffscreenGl gl = OffscreenGl::Open(options, error);
  if (!gl.backend) return Fail(error);
  ScriptedPointer idle;
  AutoplayBot bot;
  PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                    .renderBackend = *gl.backend,
                                    .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : idle});
  std::unique_ptr<FrameCapture> capture =
      FrameCapture::Open(options.capture, options.windowWidth, options.windowHeight, systems, error);
  if (!capture) return Fail(error);
  // This failure puts no text in error, so it returns without going through Fail.
  if (!StartFirstScene(options, runtime)) return 1;
  LetAdsCloseThemselves();
  // Finish is reached only when the frames all succeeded; either failure leaves its reason in
  // error.
  if (!CaptureFrames(options, runtime, *capture, error) || !capture->Finish(error)) return Fail(error);
  Debug::Log("Wrote " + options.capture + " (" + capture->Summary() + ") with " + gl.backend->description());
  return 0;
}
