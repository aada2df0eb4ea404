/*
 * Watches the fader's alpha and lights the dots once it has stayed at full cover for the delay.
 * Awake collects the dots and hides them; Update remembers when the cover began and calls Show,
 * which switches and shades them from the current time.
 */
#include "ui_toolkit/LoadingSpinner.h"

#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "ui_toolkit/ScreenFader.h"

namespace Quillbox::UserInterfaces {

void LoadingSpinner::Describe(TypeBuilder<LoadingSpinner>& t) {
  t.Field("_fader", &LoadingSpinner::_fader).Field("_delay", &LoadingSpinner::_delay).Field("_turnSeconds", &LoadingSpinner::_turnSeconds);
}

void LoadingSpinner::Awake() {
  for (Image* dot : GetComponentsInChildren<Image>(true)) _dots.emplace_back(dot);
  Show(false, 0.0f);
}

void LoadingSpinner::Update() {
  const float now = Time::unscaledTime();
  const bool covered = _fader && _fader->alpha() >= 1.0f;
  if (!covered) {
    // One frame without full cover restarts the wait.
    _coveredSince = -1.0f;
    if (_shown) Show(false, now);
    return;
  }
  if (_coveredSince < 0.0f) _coveredSince = now;
  if (now - _coveredSince >= _delay) Show(true, now);
}

// The head dot is brightest and the ones behind it fade, so the ring seems to turn.
void LoadingSpinner::Show(bool shown, float now) {
  _shown = shown;
  const auto count = static_cast<float>(_dots.size());
  const float head = _turnSeconds > 0.0f ? std::fmod(now / _turnSeconds, 1.0f) * count : 0.0f;
  for (size_t i = 0; i < _dots.size(); ++i) {
    Image* dot = _dots[i].get();
    if (!dot) continue;
    dot->SetEnabled(shown);
    if (!shown) continue;
    // Adding count keeps the value from going negative, so dots beyond the head wrap round. With 8
    // dots and the head at 4, dot 6 is 6 behind and gets alpha 0.3625.
    const float behind = std::fmod(head - static_cast<float>(i) + count, count);
    glm::vec4 color = dot->color();
    color.a = 1.0f - 0.85f * behind / count;
    dot->SetColor(color);
  }
}

}  // namespace Quillbox::UserInterfaces
