/*
 * Plays a film through a video player and an audio source added to one game object, and keeps a
 * state of its own beside the player's. There are two ways in: Preload, wait for
 * OnPrepareCompleted, then PlayPrepared; or Play, which takes the path directly. Calls that do not
 * fit the state are reported through OnErrorReceived or ignored. The player's events move the
 * state on and are passed to the owner's callbacks, with the state changed first so that a
 * callback can issue the next call.
 */
#include "ui_toolkit/VideoPlay.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"

namespace Quillbox::VideoPlayers {

VideoPlay* VideoPlay::Create(std::shared_ptr<::Texture> renderTexture, Camera* camera) {
  GameObject* movie = GameObject::Create(MOIVE_OBJECT_NAME);
  VideoPlay* play = movie->AddComponent<VideoPlay>();
  // The returned component lives on the new object and goes with it when Dispose destroys that
  // object.
  play->Init(*movie, camera, std::move(renderTexture));
  return play;
}

void VideoPlay::Init(GameObject& target, Camera*, std::shared_ptr<::Texture> renderTexture) {
  _movieGameObject = &target;
  _audioSource = target.AddComponent<AudioSource>();
  _videoPlayer = target.AddComponent<VideoPlayer>();
  _videoPlayer->SetRenderMode(VideoPlayer::RenderMode::CameraNearPlane);
  _videoPlayer->targetCamera = nullptr;
  _videoPlayer->playOnAwake = false;
  _videoPlayer->aspectRatio = VideoPlayer::AspectRatio::FitVertically;
  _videoPlayer->SetTargetTexture(std::move(renderTexture));
  _audioSource->SetPlayOnAwake(false);
  _videoPlayer->audioOutputMode = VideoPlayer::AudioOutputMode::AudioSource;
  _videoPlayer->controlledAudioTrackCount = 1;
  _videoPlayer->EnableAudioTrack(0, true);
  _videoPlayer->SetTargetAudioSource(0, _audioSource.get());
  // Comes last because Subscribe uses _videoPlayer without a check.
  Subscribe();
}

void VideoPlay::Subscribe() {
  // The handlers capture this, so their tokens are kept for Unsubscribe to remove before this
  // component goes away.
  _onError = _videoPlayer->errorReceived().Add([this](std::string message) {
    // The player has let go of the clip it could not read, so nothing is loading or playing.
    if (_state == STATE::LOADING || _state == STATE::PLAYING) _state = STATE::STOPED;
    ReportError(message);
  });
  _onPrepared = _videoPlayer->prepareCompleted().Add([this] {
    if (_state != STATE::LOADING) return;  // a Play prepares too, and stays PLAYING
    _state = STATE::LOADED;
    if (OnPrepareCompleted) OnPrepareCompleted();
  });
  _onStarted = _videoPlayer->started().Add([this] {
    if (OnStarted) OnStarted();
  });
  _onLoopPoint = _videoPlayer->loopPointReached().Add([this] {
    // A film already stopped has reported its end, so OnEnd is not raised a second time.
    if (_state == STATE::STOPED) return;
    _state = STATE::STOPED;
    if (OnEnd) OnEnd();
  });
}

void VideoPlay::Unsubscribe() {
  // The player may be gone before this component is, for instance when the whole object is
  // destroyed.
  if (!_videoPlayer) return;
  _videoPlayer->errorReceived().Remove(_onError);
  _videoPlayer->prepareCompleted().Remove(_onPrepared);
  _videoPlayer->started().Remove(_onStarted);
  _videoPlayer->loopPointReached().Remove(_onLoopPoint);
}

void VideoPlay::ReportError(const std::string& message) const {
  if (OnErrorReceived) OnErrorReceived(message);
}

void VideoPlay::Preload(const std::string& filePath) {
  if (!_videoPlayer) return;
  // Set before Prepare, because the prepareCompleted handler ignores the event in any other state.
  _state = STATE::LOADING;
  _videoPlayer->Stop();
  _videoPlayer->SetUrl(filePath);
  _videoPlayer->Prepare();
}

void VideoPlay::PlayPrepared(bool loop, bool tapSkip) {
  // STOPED passes besides LOADED, so a film that has ended can run again without another Preload.
  if (_state != STATE::STOPED && _state != STATE::LOADED) return ReportError("not Prepared");
  if (!_videoPlayer) return;
  _tapSkip = tapSkip;
  _videoPlayer->SetIsLooping(loop);
  _state = STATE::PLAYING;
  _videoPlayer->Play();
}

void VideoPlay::Play(const std::string& filePath, bool loop, bool tapSkip) {
  // A preloaded film is started with PlayPrepared; to play another path directly, call Stop first.
  if (_state == STATE::LOADING || _state == STATE::LOADED) return ReportError("already Prepared");
  if (_state == STATE::PLAYING || _state == STATE::PAUSED) return ReportError("already playing");
  if (!_videoPlayer) return;
  _tapSkip = tapSkip;
  _videoPlayer->SetUrl(filePath);
  _videoPlayer->SetIsLooping(loop);
  _state = STATE::PLAYING;
  _videoPlayer->Play();
}

void VideoPlay::Stop() {
  if (_videoPlayer && (_videoPlayer->isPlaying() || _videoPlayer->isPaused())) _videoPlayer->Stop();
  // From here on the own state decides: stopping a film that is LOADING or LOADED also raises
  // OnEnd, and a prepareCompleted that arrives later is ignored.
  if (_state == STATE::STOPED) return;
  _state = STATE::STOPED;
  if (OnEnd) OnEnd();
}

void VideoPlay::Pause() {
  if (_state != STATE::PLAYING) return;
  _state = STATE::PAUSED;
  if (_videoPlayer) _videoPlayer->Pause();
}

void VideoPlay::Resume() {
  if (_state != STATE::PAUSED) return;
  _state = STATE::PLAYING;
  // Goes to the player directly, since this class's own Play refuses a PAUSED film.
  if (_videoPlayer) _videoPlayer->Play();
}

void VideoPlay::SetEnabled(bool enabled) {
  // Switches the player component and not this one; the qualified name selects the Behaviour
  // version even if VideoPlayer has its own.
  if (_videoPlayer) _videoPlayer->Behaviour::SetEnabled(enabled);
}

void VideoPlay::Dispose() {
  // Events and callbacks are cut before the object is destroyed, so the owner hears nothing from
  // the teardown, not even OnEnd.
  Unsubscribe();
  OnErrorReceived = nullptr;
  OnPrepareCompleted = nullptr;
  OnStarted = nullptr;
  OnEnd = nullptr;
  Destroy(_movieGameObject.get());
}

// Covers an object destroyed by some other route than Dispose.
void VideoPlay::OnDestroy() { Unsubscribe(); }

std::shared_ptr<::Texture> VideoPlay::Texture() const { return _videoPlayer ? _videoPlayer->texture() : nullptr; }

float VideoPlay::PlaybackSpeed() const { return _videoPlayer ? _videoPlayer->playbackSpeed() : 1.0f; }

void VideoPlay::SetPlaybackSpeed(float speed) {
  if (_videoPlayer) _videoPlayer->SetPlaybackSpeed(speed);
}

void VideoPlay::Update() {
  // The tap counts on release and not while paused; going through Stop raises OnEnd just as a
  // film's natural end does.
  if (_state == STATE::PLAYING && _tapSkip && Input::GetMouseButtonUp(0)) Stop();
}

}  // namespace Quillbox::VideoPlayers
