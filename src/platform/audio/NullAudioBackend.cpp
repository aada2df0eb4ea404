/*
 * Time comes from the clock and mixing catches up on demand. Start, Release and SetGain call
 * MixUntilNow before they change a voice, so the span already past is mixed with the voices and
 * gains it had; Update does the same once per frame. _mixdown.mixedFrames marks where the next
 * span begins.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipDecoder.h"
#include "platform/core/Clock.h"

NullAudioBackend::NullAudioBackend(const Clock& clock) : _clock(clock) {
  // Begins at the clock's present, so time before the backend existed is not mixed as silence.
  _mixdown.mixedFrames = FrameAt(_clock.unscaledTimeMicros());
}

// Converting absolute time keeps rounding from piling up: 16667 µs gives frame 367 and 33334 µs
// gives 735, not 734.
int64_t NullAudioBackend::FrameAt(int64_t micros) { return micros * AudioMixdown::kRate / 1000000; }

int NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  MixUntilNow();
  auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.used; });
  if (free == _voices.end()) free = _voices.insert(_voices.end(), Voice{});
  const int64_t now = _clock.unscaledTimeMicros();
  // Taken from the clip's own frame count, so a clip that fails to decode still plays for its full
  // time, silently.
  const int64_t lengthMicros = std::llround(static_cast<double>(clip->samples()) * 1e6 / clip->frequency());
  *free = Voice{true, loop, now, lengthMicros, gain, FrameAt(now), Decoded(clip)};
  return static_cast<int>(free - _voices.begin());
}

void NullAudioBackend::Release(int voice) {
  MixUntilNow();
  Voice& v = _voices.at(static_cast<size_t>(voice));
  v.used = false;
  v.samples.reset();
}

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice& v = _voices.at(static_cast<size_t>(voice));
  return v.used && (v.loop || _clock.unscaledTimeMicros() - v.startMicros < v.lengthMicros);
}

void NullAudioBackend::SetGain(int voice, float gain) {
  MixUntilNow();
  _voices.at(static_cast<size_t>(voice)).gain = gain;
}

float NullAudioBackend::Gain(int voice) const { return _voices.at(static_cast<size_t>(voice)).gain; }

std::shared_ptr<const std::vector<float>> NullAudioBackend::Decoded(const std::shared_ptr<const AudioClip>& clip) {
  if (const auto found = _decoded.find(clip->GetInstanceID()); found != _decoded.end()) return found->second.second;
  std::erase_if(_decoded, [](const auto& entry) { return entry.second.first.expired(); });
  auto samples = std::make_shared<const std::vector<float>>(AudioClipDecoder::DecodeMono(*clip, AudioMixdown::kRate));
  // An empty result is cached too, so a clip that cannot be decoded is tried once while it lives.
  _decoded[clip->GetInstanceID()] = {clip, samples};
  return samples;
}

void NullAudioBackend::MixUntilNow() {
  const int64_t begin = _mixdown.mixedFrames;
  const int64_t end = FrameAt(_clock.unscaledTimeMicros());
  // Further calls within the same mixdown frame end here.
  if (end <= begin) return;
  if (!_mixdown.mixing) {
    // The position still advances, so switching mixing on later does not mix the skipped span.
    _mixdown.mixedFrames = end;
    return;
  }
  std::vector<float> mix(static_cast<size_t>(end - begin), 0.0f);
  for (const Voice& v : _voices) {
    if (!v.used || !v.samples || v.samples->empty() || v.gain <= 0.0f) continue;
    const auto length = static_cast<int64_t>(v.samples->size());
    for (int64_t frame = std::max(begin, v.startFrame); frame < end; ++frame) {
      int64_t at = frame - v.startFrame;
      if (at >= length) {
        if (!v.loop) break;
        // In a loop of 100 samples, frame 250 after the start reads sample 50.
        at %= length;
      }
      mix[static_cast<size_t>(frame - begin)] += (*v.samples)[static_cast<size_t>(at)] * v.gain;
    }
  }
  // The limiter carries its delay and gain from span to span, so the end of one span comes out at
  // the start of the next.
  _limiter.Process(mix.data(), mix.size());
  float peak = 0.0f;
  for (const float s : mix) peak = std::max(peak, std::fabs(s));
  _mixdown.recentPeak = peak;
  _mixdown.peak = std::max(_mixdown.peak, peak);
  _mixdown.mixedFrames = end;
  if (_mixdown.capturing) _mixdown.samples.insert(_mixdown.samples.end(), mix.begin(), mix.end());
}
