#pragma once
// Plays a video file (any container and codec FFmpeg reads) decoded on a worker thread. Its
// pictures go to a texture, drawn over the scene below the UI (CameraNearPlane), only into the
// target texture (RenderTexture) or nowhere (ApiOnly); its sound plays through a target audio
// source, when one is set, at playback speed 1 (other speeds play silently). Headless runs decode
// the same way; only the drawing is dropped. Events are raised on the main thread, in Update.
//
//   Prepare()  opens the clip and decodes its first picture; prepareCompleted when shown
//   Play()     prepares if needed, then plays; started when the first picture plays;
//              after Pause it resumes
//   Stop()     ends playback and forgets the clip's state; the next Play starts over
//   loopPointReached at the end of each pass through the clip; without looping playback stops
//   errorReceived with a message naming the file when it cannot be opened or decoded
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"

class AudioClip;
class AudioSource;
class Camera;
class Texture;
class VideoStream;
template <class T>
class TypeBuilder;

class VideoPlayer final : public Behaviour {
 public:
  enum class RenderMode { CameraNearPlane, RenderTexture, ApiOnly };
  // How the picture fills the screen: FitVertically fills the height and centres the width.
  enum class AspectRatio { FitVertically, FitHorizontally, Stretch };
  enum class AudioOutputMode { None, AudioSource };

  VideoPlayer();
  ~VideoPlayer() override;

  const std::string& url() const { return _url; }
  // A path in the assets folder, or any file path; a new clip stops the current one.
  void SetUrl(const std::string& url);
  bool isLooping() const { return _isLooping; }
  void SetIsLooping(bool looping);
  float playbackSpeed() const { return _playbackSpeed; }
  // Kept within 0..10.
  void SetPlaybackSpeed(float speed);
  bool playOnAwake = false;
  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode);
  AspectRatio aspectRatio = AspectRatio::FitVertically;
  // Unused for drawing: the near plane is the main camera's.
  Ref<Camera> targetCamera;
  void SetTargetTexture(std::shared_ptr<Texture> texture) { _targetTexture = std::move(texture); }
  AudioOutputMode audioOutputMode = AudioOutputMode::AudioSource;
  uint16_t controlledAudioTrackCount = 1;
  void EnableAudioTrack(uint16_t track, bool enabled);
  void SetTargetAudioSource(uint16_t track, AudioSource* source);

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPrepared() const { return _state != State::Idle && _state != State::Preparing; }
  bool isPlaying() const { return _state == State::Playing; }
  bool isPaused() const { return _state == State::Paused; }
  // Seconds into the current pass through the clip.
  double time() const { return _clock - _lapStart; }
  // The picture on show (the target texture when one is set); null before the first.
  std::shared_ptr<Texture> texture() const;
  // Pictures shown since the clip was last prepared.
  int64_t framesShown() const { return _framesShown; }

  Event<std::string>& errorReceived() { return _errorReceived; }
  Event<>& prepareCompleted() { return _prepareCompleted; }
  Event<>& started() { return _started; }
  Event<>& loopPointReached() { return _loopPointReached; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  static void Describe(TypeBuilder<VideoPlayer>& t);

 private:
  enum class State { Idle, Preparing, Prepared, Playing, Paused };

  std::string ResolvedPath() const;
  void CheckPreparation();
  void Advance();
  void Show(std::vector<uint8_t> rgba, int width, int height);
  void StartSound(double at);
  void StopSound();
  const DrawList2D* NearPlaneQuad();
  void Reset();

  void ShowOnNearPlane(bool show);

  std::string _url;
  RenderMode _renderMode = RenderMode::CameraNearPlane;
  bool _isLooping = false;
  float _playbackSpeed = 1.0f;
  std::shared_ptr<Texture> _targetTexture;
  std::shared_ptr<Texture> _texture;
  bool _trackEnabled = true;
  Ref<AudioSource> _audioSource;

  State _state = State::Idle;
  bool _playRequested = false;
  bool _startPending = false;
  std::unique_ptr<VideoStream> _stream;
  std::vector<int16_t> _sound;
  double _clock = 0.0;
  double _lapStart = 0.0;
  int _lap = 0;
  int64_t _framesShown = 0;
  int _overlay = 0;
  DrawList2D _quad;

  Event<std::string> _errorReceived;
  Event<> _prepareCompleted;
  Event<> _started;
  Event<> _loopPointReached;
};

NOZZLE_ENUM_NAMES(VideoPlayer::RenderMode, {VideoPlayer::RenderMode::CameraNearPlane, "CameraNearPlane"},
                  {VideoPlayer::RenderMode::RenderTexture, "RenderTexture"},
                  {VideoPlayer::RenderMode::ApiOnly, "ApiOnly"});
NOZZLE_ENUM_NAMES(VideoPlayer::AspectRatio, {VideoPlayer::AspectRatio::FitVertically, "FitVertically"},
                  {VideoPlayer::AspectRatio::FitHorizontally, "FitHorizontally"},
                  {VideoPlayer::AspectRatio::Stretch, "Stretch"});
NOZZLE_ENUM_NAMES(VideoPlayer::AudioOutputMode, {VideoPlayer::AudioOutputMode::None, "None"},
                  {VideoPlayer::AudioOutputMode::AudioSource, "AudioSource"});
