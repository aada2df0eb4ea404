// --capture FILE.mp4: the frames a screenshot run would draw, every one of them, with the game's
// mixed sound, written as a video.
#include <cstdio>

#include "AutoplayBot.h"
#include "FrameLoops.h"
#include "OffscreenGl.h"
#include "platform/audio/AudioMixdown.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/video/VideoEncoder.h"

namespace {

constexpr int64_t kFrameMicros = 25000;  // exactly 1/40 s, the video's frame
// Has to match kFrameMicros: 1,000,000 / 25,000 = 40. Otherwise the picture would run at another
// speed than the game and drift from the sound.
constexpr int kFrameRate = 40;

int Fail(const std::string& why) {
  std::fprintf(stderr, "nozzle-dash: no capture: %s\n", why.c_str());
  return 1;
}

// The sound mixed since the last call, handed over and forgotten.
bool PassSound(AudioMixdown* mixdown, VideoEncoder& encoder, std::string& error) {
  // No mixer or a silent frame is not a failure.
  if (!mixdown || mixdown->samples.empty()) return true;
  const bool ok = encoder.AddSound(mixdown->samples.data(), mixdown->samples.size(), error);
  // Emptied even when the encoder refused it, so no sample is passed twice and the buffer does not
  // grow over the run.
  mixdown->samples.clear();
  return ok;
}

bool CaptureFrames(const LaunchOptions& options, Runtime& runtime, PlatformSystems& systems, VideoEncoder& encoder,
                   std::string& error) {
  AudioMixdown* mixdown = systems.audio().Mixdown();
  while (!ShouldStop(options, runtime)) {
    // The request goes in before the frame runs, and the pixels are fetched right after it, so
    // each pass of the loop yields one video frame.
    systems.render().RequestCapture();
    runtime.RunFrameMicros(kFrameMicros);
    const std::optional<RgbaImage> image = systems.render().TakeCapture();
    if (!image) {
      error = "the frame's pixels could not be read back";
      return false;
    }
    if (!encoder.AddFrame(image->pixels.data(), image->width, image->height, error)) return false;
    if (!PassSound(mixdown, encoder, error)) return false;
  }
  return true;
}

}  // namespace

int RunCapture(const LaunchOptions& options, Runtime& runtime) {
  std::string error;
  const OffscreenGl gl = OffscreenGl::Open(options, error);
  if (!gl.backend) return Fail(error);
  // Both pointers are declared before the systems that are given one of them, so they are
  // destroyed after them.
  ScriptedPointer idle;
  AutoplayBot bot;
  PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                    .renderBackend = *gl.backend,
                                    .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : idle});
  AudioMixdown* mixdown = systems.audio().Mixdown();
  // Switched on before the first scene starts, so sound from its opening is kept as well.
  if (mixdown) mixdown->capturing = true;
  const VideoEncoder::Settings settings{.width = options.windowWidth,
                                        .height = options.windowHeight,
                                        .frameRate = kFrameRate,
                                        .soundRate = mixdown ? AudioMixdown::kRate : 0};
  // A sound rate of 0 goes with having no mixdown, in which case PassSound hands nothing over.
  std::unique_ptr<VideoEncoder> encoder = VideoEncoder::Open(options.capture, settings, error);
  if (!encoder) return Fail(error);
  if (!StartFirstScene(options, runtime)) return 1;
  LetAdsCloseThemselves();
  // Finish is reached only when every frame went in; either failure leaves its reason in error.
  if (!CaptureFrames(options, runtime, systems, *encoder, error) || !encoder->Finish(error)) return Fail(error);
  Debug::Log("Wrote " + options.capture + " (" + std::to_string(encoder->framesWritten()) + " frames of " +
             std::to_string(options.windowWidth) + " x " + std::to_string(options.windowHeight) + " at 40 fps, " +
             encoder->videoCodec() + (mixdown ? " with sound" : "") + ") with " + gl.backend->description());
  return 0;
}
