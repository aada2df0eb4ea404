#pragma once
// Reads a video file through FFmpeg: its picture as RGBA frames (top row first), one at a time,
// and its sound as 16-bit stereo samples at kAudioRate. Files that cannot be opened or decoded
// give a message naming the file and what is wrong; nothing here throws or aborts. One decoder is
// used by one thread at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct VideoFrame {
  double time = 0.0;  // seconds from the start of the clip
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct VideoInfo {
  int width = 0;
  int height = 0;
  double frameRate = 0.0;
  double duration = 0.0;  // seconds; 0 when the file does not say
  bool hasAudio = false;
};

class VideoDecoder {
 public:
  static constexpr int kAudioRate = 44100;
  static constexpr int kAudioChannels = 2;
  // Pictures larger than this on either side are refused (a damaged header can claim anything).
  static constexpr int kMaxSide = 4096;

  // Null with the reason in `error`. `name` is how messages call the source.
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
  // The same over bytes in memory (the fuzz target reads outside bytes this way).
  static std::unique_ptr<VideoDecoder> OpenMemory(std::vector<uint8_t> bytes, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  const VideoInfo& info() const { return _info; }

  // The next picture; nullopt at the end of the clip, or with `error` set when decoding fails.
  // Sound met on the way is kept when `collectAudio`, for TakeAudio.
  std::optional<VideoFrame> NextFrame(std::string& error);
  // Back to the first frame; false (with `error`) when the source cannot seek.
  bool Rewind(std::string& error);
  // Reads to the end and returns all the clip's sound, at most `maxSeconds` of it.
  std::vector<int16_t> DecodeAllAudio(double maxSeconds, std::string& error);

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  static std::unique_ptr<VideoDecoder> Finish(std::unique_ptr<Impl> impl, std::string& error);

  std::unique_ptr<Impl> _impl;
  VideoInfo _info;
};
