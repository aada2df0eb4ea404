/*
 * Feeds a video encoder one picture per frame plus the sound mixed since the last one. BeforeFrame
 * and AfterFrame must bracket each frame, since the pixels have to be requested before they can be
 * taken; the systems must outlive the capture, which keeps a reference to them.
 */
#include "workbench/FrameCapture.h"

#include "platform/audio/AudioMixdown.h"
#include "platform/systems/PlatformSystems.h"

namespace {
// Has to agree with FrameMicros: 1,000,000 / 40 = 25,000 microseconds a frame.
constexpr int kFrameRate = 40;
}  // namespace

std::unique_ptr<FrameCapture> FrameCapture::Open(const std::string& file, int width, int height, PlatformSystems& systems,
                                                 std::string& error) {
  AudioMixdown* mixdown = systems.audio().Mixdown();
  // A sound rate of 0 stands for a run without a mixdown.
  const VideoEncoder::Settings settings{
      .width = width, .height = height, .frameRate = kFrameRate, .soundRate = mixdown ? AudioMixdown::kRate : 0};
  std::unique_ptr<VideoEncoder> encoder = VideoEncoder::Open(file, settings, error);
  if (!encoder) return nullptr;
  // Switched on only once the encoder is open, so a failed Open leaves the mixdown as it was.
  if (mixdown) mixdown->capturing = true;
  return std::unique_ptr<FrameCapture>(new FrameCapture(systems, std::move(encoder), width, height));
}

FrameCapture::FrameCapture(PlatformSystems& systems, std::unique_ptr<VideoEncoder> encoder, int width, int height)
    : _systems(systems), _mixdown(systems.audio().Mixdown()), _encoder(std::move(encoder)), _width(width), _height(height) {}

void FrameCapture::BeforeFrame() { _systems.render().RequestCapture(); }

bool FrameCapture::AfterFrame(std::string& error) {
  const std::optional<RgbaImage> image = _systems.render().TakeCapture();
  if (!image) {
    error = "the frame's pixels could not be read back";
    return false;
  }
  if (!_encoder->AddFrame(image->pixels.data(), image->width, image->height, error)) return false;
  // The sound mixed since the last frame, handed over and forgotten.
  if (!_mixdown || _mixdown->samples.empty()) return true;
  const bool ok = _encoder->AddSound(_mixdown->samples.data(), _mixdown->samples.size(), error);
  // Cleared even when AddSound failed, so no samples are handed over twice.
  _mixdown->samples.clear();
  return ok;
}

std::string FrameCapture::Summary() const {
  return std::to_string(_encoder->framesWritten()) + " frames of " + std::to_string(_width) + " x " +
         std::to_string(_height) + " at 40 fps, " + _encoder->videoCodec() + (_mixdown ? " with sound" : "");
}
