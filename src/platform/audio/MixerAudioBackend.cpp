/*
 * Start decodes a clip on first use, claims a channel and plays it there; the channel stays
 * claimed after its sound ends, until Release. _taken decides which channel is free, not
 * SDL_mixer's own state. The mixed sound passes through PostMix on the device's thread, which
 * alone uses _limiter and _listened once the backend is built, while _listener is swapped under
 * the audio lock.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// ALSA prints a dozen lines of its own to stderr when it finds no card; the game says it in one.
class QuietStderr {
 public:
  // When stderr cannot be duplicated it is left as it is, because the destructor would have
  // nothing to restore.
  QuietStderr() : _saved(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (_saved < 0) return;
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved;
};

bool OpenDevice() {
  // Lasts until the function returns, so stderr is back before the caller logs. The redirection
  // holds for the whole process meanwhile.
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Floats, and no other format: the limiter reads the mix as floats.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, kChunkFrames, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0) {
    return true;
  }
  // Undoes the init above, so a second attempt starts SDL audio afresh and reads the driver hint
  // again.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// 0.5 becomes 64 of 128. The clamp also keeps negatives out, which Mix_Volume would take as a
// query and leave the volume unchanged.
int ToMixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (!OpenDevice()) {
    // No sound card (a server, a container): the dummy driver plays in real time, silently.
    Debug::LogWarning(std::string("No sound device found, sound is off (") + SDL_GetError() + ")");
    // Override priority wins even over a driver set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!OpenDevice()) {
      Debug::LogError(std::string("SDL audio cannot be opened even on its dummy driver: ") + SDL_GetError());
      return nullptr;
    }
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Debug::LogWarning(std::string("SDL_mixer has no Ogg Vorbis decoder: .ogg sounds will not play (") + Mix_GetError() + ")");
  }
  int rate = kFrequency, channels = 2;
  uint16_t format = 0;
  // The device may have opened with another rate or channel count than requested; the limiter and
  // PostMix's frame arithmetic need the real ones.
  Mix_QuerySpec(&rate, &format, &channels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, channels));
}

// Allocating -1 channels changes nothing and returns the present count, so _taken starts with one
// free entry per channel.
MixerAudioBackend::MixerAudioBackend(int rate, int channels)
    : _taken(static_cast<size_t>(Mix_AllocateChannels(-1)), false), _deviceChannels(channels), _limiter(rate, channels) {
  // Set once the members exist, since the device's thread may call PostMix straight away.
  Mix_SetPostMix(&MixerAudioBackend::PostMix, this);
}

MixerAudioBackend::~MixerAudioBackend() {
  // The order matters: first the device's thread lets go of this object, then the channels stop,
  // then their chunks are freed while the mixer is still open.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (const auto& [id, decoded] : _decoded) Mix_FreeChunk(decoded.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  Mix_Chunk* chunk = Decode(clip);
  if (!chunk) return -1;
  const int channel = TakeChannel();
  // Set before playing, so the first block is not heard at the gain of the channel's previous
  // sound.
  Mix_Volume(channel, ToMixerVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Debug::LogError("Sound '" + clip->path() + "' cannot start: " + Mix_GetError());
    _taken[static_cast<size_t>(channel)] = false;
    return -1;
  }
  return channel;
}

Mix_Chunk* MixerAudioBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
  if (const auto found = _decoded.find(clip->GetInstanceID()); found != _decoded.end()) return found->second.chunk;
  FreeUnusedChunks();
  // Reads the clip's bytes in place; the 1 passed below makes SDL_mixer close this reader, also
  // when decoding fails.
  SDL_RWops* bytes = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
  Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
  if (!chunk) {
    Debug::LogError("Sound '" + clip->path() + "' cannot be decoded: " + Mix_GetError());
    // Failures are not cached, so each later Start tries and logs again.
    return nullptr;
  }
  // The cache holds the clip weakly, so it does not keep an unused clip alive.
  _decoded[clip->GetInstanceID()] = {clip, chunk};
  return chunk;
}

// Chunks of clips nobody holds any more; freeing a chunk also halts the channels playing it.
void MixerAudioBackend::FreeUnusedChunks() {
  std::erase_if(_decoded, [](const auto& entry) {
    if (!entry.second.clip.expired()) return false;
    Mix_FreeChunk(entry.second.chunk);
    return true;
  });
}

int MixerAudioBackend::TakeChannel() {
  auto free = std::find(_taken.begin(), _taken.end(), false);
  if (free == _taken.end()) {
    const size_t count = _taken.size();
    // With 8 channels all taken this grows to 16, and index 8, the old count, is the first new
    // one.
    _taken.resize(Mix_AllocateChannels(static_cast<int>(std::max<size_t>(8, count * 2))), false);
    free = _taken.begin() + static_cast<std::ptrdiff_t>(count);
  }
  *free = true;
  return static_cast<int>(free - _taken.begin());
}

// Needs a voice that Start really returned: SDL_mixer reads -1 as every channel and would halt
// them all.
void MixerAudioBackend::Release(int voice) {
  Mix_HaltChannel(voice);
  _taken.at(static_cast<size_t>(voice)) = false;
}

bool MixerAudioBackend::IsPlaying(int voice) const { return Mix_Playing(voice) != 0; }

void MixerAudioBackend::SetGain(int voice, float gain) { Mix_Volume(voice, ToMixerVolume(gain)); }

// A volume of -1 only queries. The answer is in steps of 1/128, so a gain of 0.3 reads back as
// 38/128, about 0.297.
float MixerAudioBackend::Gain(int voice) const { return static_cast<float>(Mix_Volume(voice, -1)) / MIX_MAX_VOLUME; }

void MixerAudioBackend::SetMixListener(MixListener listener) {
  // The lock keeps PostMix from running while the listener is replaced; after the unlock the old
  // one is no longer called.
  SDL_LockAudio();
  _listener = std::move(listener);
  SDL_UnlockAudio();
}

// On the device's thread: the block about to be played, limited in place, then handed to the
// listener as mono.
void MixerAudioBackend::PostMix(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<MixerAudioBackend*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  const auto channels = static_cast<size_t>(backend->_deviceChannels);
  // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
  const size_t frames = static_cast<size_t>(bytes) / sizeof(float) / channels;
  // Runs without a listener too, since it also shapes what the device plays.
  backend->_limiter.Process(samples, frames);
  if (!backend->_listener) return;
  backend->_listened.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (size_t c = 0; c < channels; ++c) sum += samples[f * channels + c];
    backend->_listened[f] = sum / static_cast<float>(channels);
  }
  int rate = 0;
  Mix_QuerySpec(&rate, nullptr, nullptr);
  backend->_listener(backend->_listened.data(), frames, rate);
}
