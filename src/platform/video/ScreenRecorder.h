#pragma once
// Records what a window shows, with the sound its device plays, into a video in a folder: F12
// starts a recording and F12 again finishes it (so does the end of the recorder). The video runs
// at 40 fps on the wall clock, like its sound: a frame drawn late is held, one drawn early skipped.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioSystem;
class RenderSystem;
class VideoEncoder;
class Window;

class ScreenRecorder {
 public:
  ScreenRecorder(Window& window, RenderSystem& render, AudioSystem& audio, std::string folder);
  ~ScreenRecorder();
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  void Toggle();
  bool recording() const { return _recording; }
  // Around each frame: the frame is asked to keep its pixels, then they and the sound heard since
  // the last frame are written.
  void BeforeFrame();
  void AfterFrame();

 private:
  void Start();
  void Finish();

  Window& _window;
  RenderSystem& _render;
  AudioSystem& _audio;
  std::string _folder;
  int _hook = 0;
  bool _recording = false;
  std::unique_ptr<VideoEncoder> _encoder;
  std::string _path;
  int _width = 0, _height = 0;
  std::chrono::steady_clock::time_point _started;
  std::mutex _soundMutex;
  std::vector<float> _sound;  // heard on the device's thread, written on the main thread
  int _soundRate = 0;
};
