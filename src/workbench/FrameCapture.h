#pragma once
// Every frame the renderer draws, with the sound mixed meanwhile, into a video file: what
// --capture writes. The launcher's capture loop runs the frames around it.
#include <memory>
#include <string>

#include "platform/video/VideoEncoder.h"

class PlatformSystems;
struct AudioMixdown;

class FrameCapture {
 public:
  // Null, with the reason in `error`, when the file cannot be written. The sound is captured when
  // the systems mix one (`systems.audio().Mixdown()`).
  static std::unique_ptr<FrameCapture> Open(const std::string& file, int width, int height, PlatformSystems& systems,
                                            std::string& error);

  // Before a frame runs: the renderer keeps that frame's pixels.
  void BeforeFrame();
  // After it: its pixels and the sound since the last frame go to the file.
  bool AfterFrame(std::string& error);
  bool Finish(std::string& error) { return _encoder->Finish(error); }
  // "N frames of W x H at 40 fps, <codec>[ with sound]".
  std::string Summary() const;

  static constexpr int64_t FrameMicros = 25000;  // exactly 1/40 s, the video's frame

 private:
  FrameCapture(PlatformSystems& systems, std::unique_ptr<VideoEncoder> encoder, int width, int height);

  PlatformSystems& _systems;
  AudioMixdown* _mixdown;
  std::unique_ptr<VideoEncoder> _encoder;
  int _width;
  int _height;
};
