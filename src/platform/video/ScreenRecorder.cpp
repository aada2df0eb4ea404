/*
 * Turns captured frames and the mixed sound into a video file, driven by a key and two calls
 * around each frame. Start only notes the path and begins listening; the first captured picture
 * makes AfterFrame open the encoder. The mix listener appends samples to _sound under _soundMutex,
 * and AfterFrame takes them out and passes them on with the picture. Every way of stopping goes
 * through Finish, which drops the encoder so that the next recording opens its own.
 */
#include "platform/video/ScreenRecorder.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/video/VideoEncoder.h"

namespace {

constexpr int kFrameRate = 40;
constexpr int kDefaultSoundRate = 44100;  // the mixer's; a device that plays another rate reports it

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

ScreenRecorder::ScreenRecorder(Window& window, RenderSystem& render, AudioSystem& audio, std::string folder)
    : _window(window), _render(render), _audio(audio), _folder(std::move(folder)) {
  _hook = _window.AddEventHook([this](const void* raw) {
    const auto* event = static_cast<const SDL_Event*>(raw);
    // Repeats are ignored, or holding the key down would start and stop recordings over and over.
    if (event->type != SDL_KEYDOWN || event->key.keysym.sym != SDLK_F12 || event->key.repeat) return false;
    Toggle();
    return true;
  });
}

ScreenRecorder::~ScreenRecorder() {
  // The hook and the listener both capture this object, so both must be gone before it is.
  _window.RemoveEventHook(_hook);
  if (_recording) Finish();
  _audio.SetMixListener(nullptr);
}

void ScreenRecorder::Toggle() {
  if (_recording) {
    Finish();
  } else {
    Start();
  }
}

void ScreenRecorder::Start() {
  _path = (std::filesystem::path(_folder) / ("capture-" + TimeStamp() + ".mp4")).string();
  _recording = true;  // the encoder opens at the first frame, which gives the size
  {
    std::lock_guard lock(_soundMutex);
    // Sound that arrived after the last recording's final frame must not begin this one.
    _sound.clear();
  }
  _audio.SetMixListener([this](const float* mono, size_t count, int rate) {
    std::lock_guard lock(_soundMutex);
    _soundRate = rate;
    _sound.insert(_sound.end(), mono, mono + count);
  });
  Debug::Log("Recording the screen to " + _path + " (F12 stops)");
}

void ScreenRecorder::BeforeFrame() {
  if (_recording) _render.RequestCapture();
}

void ScreenRecorder::AfterFrame() {
  if (!_recording) return;
  const std::optional<RgbaImage> image = _render.TakeCapture();
  // Without a picture nothing is written; the sound stays in _sound for a later frame.
  if (!image) return;
  std::string error;
  if (!_encoder) {
    _width = image->width;
    _height = image->height;
    // _soundRate is 0 until the listener has first run, and keeps the last reported rate for later
    // recordings.
    const VideoEncoder::Settings settings{.width = _width, .height = _height, .frameRate = kFrameRate,
                                          .soundRate = _soundRate > 0 ? _soundRate : kDefaultSoundRate};
    _encoder = VideoEncoder::Open(_path, settings, error);
    // Taken after opening, so the time that took is not filled with held pictures.
    _started = std::chrono::steady_clock::now();
    if (!_encoder) {
      Debug::LogError("The screen cannot be recorded: " + error);
      Finish();
      return;
    }
  }
  std::vector<float> heard;
  {
    std::lock_guard lock(_soundMutex);
    // Swapping keeps the lock short: the device's thread need not wait for the encoding below.
    heard.swap(_sound);
  }
  const bool same = image->width == _width && image->height == _height;  // a resized window ends it
  bool written = same;
  // Pictures keep to the wall clock like the sound does: a slow frame is held, a fast one skipped.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
  // The picture count due by now, at least one: after 0.11 s it is 5, so with 3 written this
  // picture goes in twice, and with 5 written not at all.
  const auto due = std::max<int64_t>(1, static_cast<int64_t>(elapsed * kFrameRate) + 1);
  while (written && _encoder->framesWritten() < due) {
    written = _encoder->AddFrame(image->pixels.data(), image->width, image->height, error);
  }
  // After a change of size nothing more is encoded, and `error` is empty, hence the message of its
  // own.
  if (!written || !_encoder->AddSound(heard.data(), heard.size(), error)) {
    Debug::LogError("The screen recording stopped: " + (same ? error : std::string("the window changed size")));
    Finish();
  }
}

void ScreenRecorder::Finish() {
  _audio.SetMixListener(nullptr);
  _recording = false;
  // No encoder means that no picture came or that opening failed, so there is no file to complete.
  if (!_encoder) return;
  std::string error;
  const int64_t frames = _encoder->framesWritten();
  if (_encoder->Finish(error)) {
    Debug::Log("Wrote " + _path + " (" + std::to_string(frames) + " frames)");
  } else {
    Debug::LogError("The screen recording cannot be finished: " + error);
  }
  _encoder.reset();
}
