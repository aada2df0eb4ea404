/*
 * Decodes a clip ahead of playback into a bounded queue and hands out the picture due at a given
 * time. With threads, a worker opens the file and calls DecodeNext while the queue has room;
 * without them, the constructor opens it and TakeDue decodes on the caller's thread. `_filled`
 * tells TakeDue of a picture, the end or a failure, and `_room` tells the worker that pictures
 * were taken.
 */
#include "platform/video/VideoStream.h"

#include "platform/core/Threads.h"

VideoStream::VideoStream(std::string path, bool looping) : _looping(looping) {
  if constexpr (Threads::kAvailable) {
    _worker = std::thread([this, path = std::move(path)] { Run(path); });
  } else {
    Open(path);  // the pictures are decoded as TakeDue asks for them
  }
}

VideoStream::~VideoStream() {
  _closing = true;
  _room.notify_all();
  if (_worker.joinable()) _worker.join();
}

std::string VideoStream::error() const {
  std::lock_guard lock(_mutex);
  return _error;
}

std::vector<int16_t> VideoStream::TakeSound() {
  std::lock_guard lock(_mutex);
  // The first call gets all the sound; later ones get an empty vector.
  return std::move(_sound);
}

void VideoStream::Fail(const std::string& message) {
  {
    std::lock_guard lock(_mutex);
    _error = message;
  }
  _status = Status::Failed;
  _filled.notify_all();
}

bool VideoStream::WaitForRoom() {
  std::unique_lock lock(_mutex);
  _room.wait(lock, [this] { return _closing || _queue.size() < kQueuedFrames; });
  return !_closing;
}

// The sound comes from a second pass over the file, so the pictures can stream after it.
bool VideoStream::Open(const std::string& path) {
  std::string error;
  _decoder = VideoDecoder::Open(path, error);
  if (!_decoder) {
    Fail(error);
    return false;
  }
  _path = path;
  _info = _decoder->info();
  if (_info.hasAudio) {
    std::unique_ptr<VideoDecoder> soundPass = VideoDecoder::Open(path, error);
    std::vector<int16_t> sound = soundPass ? soundPass->DecodeAllAudio(kMaxSoundSeconds, error) : std::vector<int16_t>();
    std::lock_guard lock(_mutex);
    // Stored before any picture is queued, so the sound is there once the status is Ready.
    _sound = std::move(sound);
  }
  _frameLength = _info.frameRate > 0.0 ? 1.0 / _info.frameRate : 0.04;
  return true;
}

void VideoStream::Run(const std::string& path) {
  if (!Open(path)) return;
  while (WaitForRoom() && DecodeNext()) {
  }
}

bool VideoStream::DecodeNext() {
  std::string error;
  std::optional<VideoFrame> frame = _decoder->NextFrame(error);
  // No frame while still Opening means the clip never gave a picture, which is a failure; after a
  // first picture it is the normal end.
  if (!error.empty() || (!frame && _lap == 0 && _lastTime == 0.0 && _status == Status::Opening)) {
    Fail(error.empty() ? _path + " has no pictures" : error);
    return false;
  }
  if (frame) {
    _lastTime = frame->time;
    frame->time += _lapStart;
    {
      std::lock_guard lock(_mutex);
      _queue.push_back({std::move(*frame), _lap});
      _status = Status::Ready;  // the first picture is there
    }
    _filled.notify_all();
    return true;
  }
  if (!_looping || !_decoder->Rewind(error)) {
    {
      std::lock_guard lock(_mutex);
      _ended = true;
    }
    _filled.notify_all();
    return false;
  }
  // Keeps queue times rising across laps: if the first lap's last picture is at 9.96 and lasts
  // 0.04, the next lap's picture at 0 is stamped 10.0.
  _lapStart += _lastTime + _frameLength;
  _lastTime = 0.0;
  ++_lap;
  return true;
}

std::optional<VideoStream::Picture> VideoStream::TakeDue(double time, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::optional<Picture> due;
  const auto decodedFarEnough = [&] {
    // A full queue ends the wait because the worker adds nothing until pictures are taken.
    return _ended || _status == Status::Failed || _queue.size() >= kQueuedFrames ||
           (!_queue.empty() && _queue.back().frame.time >= time - 1e-6);
  };
  if constexpr (!Threads::kAvailable) {
    while (_decoder && !decodedFarEnough() && DecodeNext()) {
    }
  }
  std::unique_lock lock(_mutex);
  for (;;) {
    _filled.wait_until(lock, deadline, decodedFarEnough);
    bool taken = false;
    // Keeps only the newest due picture: with 1.00, 1.04 and 1.08 queued, time 1.05 returns 1.04
    // and leaves 1.08.
    while (!_queue.empty() && _queue.front().frame.time <= time + 1e-6) {
      due = std::move(_queue.front());
      _queue.pop_front();
      taken = true;
    }
    if (taken) _room.notify_all();
    // A later picture is waiting, or none will come: nothing more is due at `time`.
    if (!_queue.empty() || _ended || _status == Status::Failed) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  return due;
}

bool VideoStream::Finished() const {
  std::lock_guard lock(_mutex);
  return _ended && _queue.empty();
}
