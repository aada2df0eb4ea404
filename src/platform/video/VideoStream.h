#pragma once
// Decodes one clip on a worker thread ahead of playback. The worker opens the file, decodes its
// whole sound, then keeps a few pictures queued; when looping it starts over at the end and stamps
// the next lap's pictures with times that go on counting, so playback sees one steady clock.
// Every call is made from the main thread; the worker ends when the stream is destroyed. Where
// there are no threads (the browser) the clip is opened at once and TakeDue decodes on the caller.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoDecoder.h"

class VideoStream {
 public:
  enum class Status { Opening, Ready, Failed };
  static constexpr size_t kQueuedFrames = 6;
  static constexpr double kMaxSoundSeconds = 600.0;

  struct Picture {
    VideoFrame frame;  // time counted from the start of the first lap
    int lap = 0;
  };

  VideoStream(std::string path, bool looping);
  ~VideoStream();
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  Status status() const { return _status; }
  // What went wrong, once Failed.
  std::string error() const;
  // Valid once Ready.
  const VideoInfo& info() const { return _info; }
  // The clip's sound (16-bit stereo at VideoDecoder::kAudioRate), handed over once when Ready.
  std::vector<int16_t> TakeSound();
  void SetLooping(bool looping) { _looping = looping; }

  // The latest picture due at `time` (older ones are dropped); nullopt when none is due yet.
  // Waits up to `patience` for the worker to decode that far, so a run with fixed frame times
  // shows the same pictures however busy the machine is.
  std::optional<Picture> TakeDue(double time, std::chrono::milliseconds patience = std::chrono::milliseconds(0));
  // Past the last picture of a clip that does not loop.
  bool Finished() const;

 private:
  void Run(const std::string& path);
  bool Open(const std::string& path);
  // Decodes the next picture into the queue, or starts the next lap; false when no more come.
  bool DecodeNext();
  void Fail(const std::string& message);
  // Waits for room in the queue; false when the stream is closing.
  bool WaitForRoom();

  std::atomic<Status> _status{Status::Opening};
  std::atomic<bool> _looping;
  std::atomic<bool> _closing{false};
  VideoInfo _info;
  mutable std::mutex _mutex;
  std::condition_variable _room;
  std::condition_variable _filled;
  std::deque<Picture> _queue;
  std::vector<int16_t> _sound;
  std::string _error;
  bool _ended = false;
  // The decoding side's own (the worker's, or the caller's without threads).
  std::unique_ptr<VideoDecoder> _decoder;
  std::string _path;
  int _lap = 0;
  double _lapStart = 0.0, _lastTime = 0.0, _frameLength = 0.04;
  std::thread _worker;
};
