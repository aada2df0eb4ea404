/*
 * Runs playback as a state machine stepped by Update, while a VideoStream supplies the decoded
 * pictures and the sound. Prepare creates the stream, CheckPreparation waits for it and shows the
 * first picture, and Advance then moves a clock and shows whichever picture is due. The clock runs
 * on across loops, with _lapStart marking where the current pass began. Sound is not synchronised
 * continuously but restarted at a computed position on start, resume, loop or speed change.
 * Stopping, failing, disabling and reaching the end go through Reset, and event handlers may call
 * back into the player, so state is settled or rechecked around them.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoSound.h"
#include "platform/video/VideoStream.h"

namespace {
constexpr int kNearPlaneOrder = -100;  // over the scene, under every UI canvas
constexpr float kMaxSpeed = 10.0f;
// How long a frame may wait for the decoder to catch up before playback goes on without it.
constexpr std::chrono::milliseconds kDecodePatience{250};
}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// Fields are bound to the members directly, so a value set this way does not pass through
// SetRenderMode; OnEnable reads _renderMode itself to apply it.
void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
  t.Field("_url", &VideoPlayer::_url)
      .Field("_isLooping", &VideoPlayer::_isLooping)
      .Field("_playbackSpeed", &VideoPlayer::_playbackSpeed)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("renderMode", &VideoPlayer::_renderMode)
      .Field("aspectRatio", &VideoPlayer::aspectRatio)
      .Field("_audioSource", &VideoPlayer::_audioSource);
}

void VideoPlayer::SetUrl(const std::string& url) {
  // Setting the same path again leaves playback running. A different one returns the player to
  // Idle, and Play must be called again.
  if (url == _url) return;
  Reset();
  _url = url;
}

void VideoPlayer::SetIsLooping(bool looping) {
  _isLooping = looping;
  if (_stream) _stream->SetLooping(looping);
}

// Speed 0 freezes the clock while the state stays Playing.
void VideoPlayer::SetPlaybackSpeed(float speed) {
  const float kept = std::clamp(speed, 0.0f, kMaxSpeed);
  if (kept == _playbackSpeed) return;
  _playbackSpeed = kept;
  // StartSound stops the old sound first and returns without starting any unless the speed is
  // exactly 1, so this one call covers both directions.
  if (_state == State::Playing) StartSound(time());  // on, or off at other speeds
}

// Only track 0 is handled. The change is picked up the next time StartSound runs, not at once.
void VideoPlayer::EnableAudioTrack(uint16_t track, bool enabled) {
  if (track == 0) _trackEnabled = enabled;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* source) {
  if (track == 0) _audioSource = source;
}

std::shared_ptr<Texture> VideoPlayer::texture() const { return _targetTexture ? _targetTexture : _texture; }

// A relative path is looked up in the assets folder first; if no regular file is there, it is used
// as given. The error_code overload keeps a failed lookup from throwing.
std::string VideoPlayer::ResolvedPath() const {
  const std::filesystem::path given(_url);
  if (given.is_relative() && !Resources::root().empty()) {
    const std::filesystem::path inAssets = std::filesystem::path(Resources::root()) / given;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(inAssets, ignored)) return inAssets.string();
  }
  return _url;
}

void VideoPlayer::Prepare() {
  if (_state != State::Idle) return;
  if (_url.empty()) {
    _errorReceived.Invoke("No video clip is set to play");
    return;
  }
  _stream = std::make_unique<VideoStream>(ResolvedPath(), _isLooping);
  _state = State::Preparing;
  _framesShown = 0;
}

// While the clip is still preparing, only the request is recorded, and CheckPreparation starts
// playback later. A prepared clip starts at once, but its sound and the started event wait for the
// next Advance.
void VideoPlayer::Play() {
  if (_state == State::Paused) {
    _state = State::Playing;
    StartSound(time());
    return;
  }
  if (_state == State::Playing) return;
  _playRequested = true;
  if (_state == State::Idle) Prepare();
  if (_state == State::Prepared) {
    _state = State::Playing;
    _startPending = true;
  }
}

void VideoPlayer::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  StopSound();
}

void VideoPlayer::Stop() { Reset(); }

// Keeps the url and the last texture; NearPlaneQuad hides that picture while Idle. The
// shown-picture count also survives, until Prepare clears it.
void VideoPlayer::Reset() {
  StopSound();
  _stream.reset();
  _sound.clear();
  _state = State::Idle;
  _playRequested = _startPending = false;
  _clock = _lapStart = 0.0;
  _lap = 0;
}

void VideoPlayer::SetRenderMode(RenderMode mode) {
  _renderMode = mode;
  // When inactive, only the mode is stored, and OnEnable registers the overlay.
  if (isActiveAndEnabled()) ShowOnNearPlane(mode == RenderMode::CameraNearPlane);
}

// Removes the old registration before adding one, so repeated calls never leave two. The callback
// captures `this`, so OnDisable has to unregister it.
void VideoPlayer::ShowOnNearPlane(bool show) {
  RenderSystem* render = RenderSystem::Current();
  if (render && _overlay) render->RemoveOverlaySource(_overlay);
  _overlay = 0;
  if (render && show) _overlay = render->AddOverlaySource([this] { return NearPlaneQuad(); }, kNearPlaneOrder);
}

void VideoPlayer::OnEnable() {
  ShowOnNearPlane(_renderMode == RenderMode::CameraNearPlane);
  if (playOnAwake && !_url.empty()) Play();
}

void VideoPlayer::OnDisable() {
  ShowOnNearPlane(false);
  Reset();
}

void VideoPlayer::OnDestroy() { Reset(); }

// Two separate checks, so a clip that becomes ready with Play already requested starts in the same
// Update.
void VideoPlayer::Update() {
  if (_state == State::Preparing) CheckPreparation();
  if (_state == State::Playing) Advance();
}

void VideoPlayer::CheckPreparation() {
  if (_stream->status() == VideoStream::Status::Failed) {
    // Copied first, because Reset destroys the stream that holds the text.
    const std::string error = _stream->error();
    Reset();
    _errorReceived.Invoke(error);
    return;
  }
  if (_stream->status() != VideoStream::Status::Ready) return;
  // The clip's sound is kept here so that StartSound can cut it again from any position.
  _sound = _stream->TakeSound();
  if (std::optional<VideoStream::Picture> first = _stream->TakeDue(0.0)) {
    Show(std::move(first->frame.rgba), first->frame.width, first->frame.height);
  }
  _state = State::Prepared;
  _prepareCompleted.Invoke();
  // A prepareCompleted handler may have called Play or Stop already, so the state is checked
  // again.
  if (_playRequested && _state == State::Prepared) {
    _state = State::Playing;
    _startPending = true;
  }
}

void VideoPlayer::Advance() {
  // The first step leaves the clock at 0, where the picture shown during preparation belongs. If a
  // started handler pauses or stops, the rest is skipped; after Stop there is no stream to read.
  if (_startPending) {
    _startPending = false;
    StartSound(0.0);
    _started.Invoke();
    if (_state != State::Playing) return;
  } else {
    // Unscaled time keeps the video running at its own pace when game time is slowed or paused. At
    // speed 2, a 0.016 s frame moves the clock by 0.032 s.
    _clock += static_cast<double>(Time::unscaledDeltaTime()) * _playbackSpeed;
  }
  if (_stream->status() == VideoStream::Status::Failed) {
    const std::string error = _stream->error();
    Reset();
    _errorReceived.Invoke(error);
    return;
  }
  if (std::optional<VideoStream::Picture> due = _stream->TakeDue(_clock, kDecodePatience)) {
    Show(std::move(due->frame.rgba), due->frame.width, due->frame.height);
    // The first picture of a new pass sets the new origin: if it is stamped 5.0 and the clock
    // reads 5.02, time() becomes 0.02. The sound starts over with it.
    if (due->lap > _lap) {
      _lap = due->lap;
      _lapStart = due->frame.time;
      StartSound(0.0);
      _loopPointReached.Invoke();
    }
  } else if (_stream->Finished()) {
    // Reset comes before the event, so a handler that calls Play starts a fresh run instead of
    // having it wiped.
    Reset();
    _loopPointReached.Invoke();
  }
}

// Updates the existing texture in place, so holders of the pointer see the new picture; a texture
// is created only when there is neither a target nor an earlier one.
void VideoPlayer::Show(std::vector<uint8_t> rgba, int width, int height) {
  std::shared_ptr<Texture> target = texture();
  if (target) {
    target->SetPixels(width, height, std::move(rgba));
  } else {
    _texture = std::make_shared<Texture>(width, height, std::move(rgba));
  }
  ++_framesShown;
}

void VideoPlayer::StartSound(double at) {
  StopSound();
  const bool wanted = audioOutputMode == AudioOutputMode::AudioSource && controlledAudioTrackCount > 0 && _trackEnabled;
  if (!wanted || !_audioSource || _sound.empty() || _playbackSpeed != 1.0f) return;
  // Position as a sample index at 44100 per second: 1.5 s gives 66150. Negative times are raised
  // to 0 because converting them to size_t is undefined.
  const auto from = static_cast<size_t>(std::max(0.0, at) * VideoDecoder::kAudioRate);
  std::shared_ptr<AudioClip> clip = VideoSound::ClipFrom(_sound, VideoDecoder::kAudioRate, from);
  if (!clip) return;
  _audioSource->SetClip(std::move(clip));
  // Repeats are driven by Advance, which restarts the sound with each new lap.
  _audioSource->SetLoop(false);
  _audioSource->Play();
}

void VideoPlayer::StopSound() {
  if (_audioSource && _audioSource->clip()) _audioSource->Stop();
}

// Builds a centred quad in a member list, so the returned pointer outlives the call. The list
// holds a raw texture pointer, kept alive by _targetTexture or _texture.
const DrawList2D* VideoPlayer::NearPlaneQuad() {
  const std::shared_ptr<Texture> shown = texture();
  if (_state == State::Idle || _state == State::Preparing || !shown || shown->height() <= 0) return nullptr;
  const auto screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
  const float aspect = static_cast<float>(shown->width()) / static_cast<float>(shown->height());
  glm::vec2 size(screenW, screenH);
  // A 4:3 picture on a 1920 x 1080 screen becomes 1440 wide with 240 free on each side. A picture
  // wider than the screen gets a negative low.x and runs over both edges.
  if (aspectRatio == AspectRatio::FitVertically) size.x = screenH * aspect;
  if (aspectRatio == AspectRatio::FitHorizontally) size.y = screenW / aspect;
  const glm::vec2 low((screenW - size.x) * 0.5f, (screenH - size.y) * 0.5f), high = low + size;
  const glm::vec4 white(1.0f);
  _quad.Clear();
  // The upper edge (high.y) takes texture row 0, because pictures are stored top row first.
  _quad.vertices = {{{low.x, high.y}, {0, 0}, white}, {{high.x, high.y}, {1, 0}, white},
                    {{high.x, low.y}, {1, 1}, white}, {{low.x, low.y}, {0, 1}, white}};
  _quad.indices = {0, 1, 2, 0, 2, 3};
  _quad.commands.push_back({shown.get(), 0, 6, false});
  return &_quad;
}
