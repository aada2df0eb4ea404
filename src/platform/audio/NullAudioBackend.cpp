#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"

int NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.used; });
  if (free == _voices.end()) free = _voices.insert(_voices.end(), Voice{});
  const int64_t lengthMicros = std::llround(static_cast<double>(clip->samples()) * 1e6 / clip->frequency());
  *free = Voice{true, loop, _clock.unscaledTimeMicros(), lengthMicros, gain};
  return static_cast<int>(free - _voices.begin());
}

void NullAudioBackend::Release(int voice) { _voices.at(static_cast<size_t>(voice)).used = false; }

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice& v = _voices.at(static_cast<size_t>(voice));
  return v.used && (v.loop || _clock.unscaledTimeMicros() - v.startMicros < v.lengthMicros);
}

void NullAudioBackend::SetGain(int voice, float gain) { _voices.at(static_cast<size_t>(voice)).gain = gain; }

float NullAudioBackend::Gain(int voice) const { return _voices.at(static_cast<size_t>(voice)).gain; }
