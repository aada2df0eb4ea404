#pragma once
// A video player with a small state machine and plain callbacks: preload a clip and play it when
// ready, or play at once; pause and resume; optionally stop on a tap. Misuse is reported through
// OnErrorReceived ("not Prepared", "already Prepared", "already playing") and changes nothing.
//   any --Preload--> LOADING --prepared--> LOADED --PlayPrepared--> PLAYING <--Pause/Resume--> PAUSED
//   STOPED --Play--> PLAYING;  any but STOPED --Stop, tap-skip, end of clip--> STOPED (OnEnd)
// With looping the first end already reports STOPED and OnEnd while the picture keeps looping.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class AudioSource;
class Camera;
class GameObject;
class Texture;
class VideoPlayer;

namespace Quillbox::VideoPlayers {

class VideoPlay final : public Behaviour {
 public:
  enum class STATE { STOPED = 0, LOADING = 1, LOADED = 2, PLAYING = 3, PAUSED = 4 };
  static constexpr const char* MOIVE_OBJECT_NAME = "Movie_";

  std::function<void(const std::string&)> OnErrorReceived;
  std::function<void()> OnPrepareCompleted;
  std::function<void()> OnStarted;
  std::function<void()> OnEnd;

  // A new "Movie_" object carrying the player; `camera` is not used (the main camera's near
  // plane shows the picture).
  static VideoPlay* Create(std::shared_ptr<Texture> renderTexture, Camera* camera);
  void Init(GameObject& target, Camera* camera, std::shared_ptr<Texture> renderTexture);

  void Preload(const std::string& filePath);
  void PlayPrepared(bool loop, bool tapSkip);
  void Play(const std::string& filePath, bool loop, bool tapSkip);
  void Stop();
  void Pause();
  void Resume();
  // Switches the video player component (not this one) on or off.
  void SetEnabled(bool enabled);
  // Drops every callback and destroys the movie object.
  void Dispose();

  STATE State() const { return _state; }
  bool isLoading() const { return _state == STATE::LOADING; }
  bool isLoaded() const { return _state == STATE::LOADED; }
  bool IsPlaying() const { return _state == STATE::PLAYING; }
  bool isStopped() const { return _state == STATE::STOPED; }
  bool IsPaused() const { return _state == STATE::PAUSED; }
  std::shared_ptr<::Texture> Texture() const;
  float PlaybackSpeed() const;
  void SetPlaybackSpeed(float speed);
  VideoPlayer* player() const { return _videoPlayer.get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void ReportError(const std::string& message) const;
  void Subscribe();
  void Unsubscribe();

  STATE _state = STATE::STOPED;
  Ref<GameObject> _movieGameObject;
  Ref<VideoPlayer> _videoPlayer;
  Ref<AudioSource> _audioSource;
  bool _tapSkip = false;
  Event<std::string>::Handle _onError = 0;
  Event<>::Handle _onPrepared = 0, _onStarted = 0, _onLoopPoint = 0;
};

}  // namespace Quillbox::VideoPlayers
