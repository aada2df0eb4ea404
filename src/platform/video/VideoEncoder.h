#pragma once
// Writes pictures and sound into a video file through FFmpeg: H.264 (MPEG-4 Part 2 when this
// FFmpeg has no H.264 encoder) at a fixed frame rate, with AAC sound when a sound rate is given.
// The file is written under a temporary name and moved into place by Finish, so a failed or
// interrupted capture never leaves a half-written video behind.
#include <cstdint>
#include <memory>
#include <string>

class VideoEncoder {
 public:
  struct Settings {
    int width = 0;  // odd sizes lose their last column or row (the encoders need even sides)
    int height = 0;
    int frameRate = 40;
    int soundRate = 0;  // mono samples per second; 0 for a silent video without a sound stream
  };

  // Null with the reason in `error`.
  static std::unique_ptr<VideoEncoder> Open(const std::string& path, const Settings& settings, std::string& error);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // One picture of the settings' size, RGBA, top row first.
  bool AddFrame(const uint8_t* rgba, int width, int height, std::string& error);
  // Mono samples (-1..1) following the ones before.
  bool AddSound(const float* samples, size_t count, std::string& error);
  // Flushes the encoders, writes the file's index and moves it into place.
  bool Finish(std::string& error);

  std::string videoCodec() const;
  int64_t framesWritten() const;

 private:
  struct Impl;
  explicit VideoEncoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};
