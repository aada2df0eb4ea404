/*
 * Drives a shared overlay through static calls that forward to the current instance and do nothing
 * when there is none. The opacity is kept in _alpha, which the fold queries read, and the image is
 * brought in line with it. The fade routines start from the current opacity, move it once per
 * frame and wait for the next frame between steps.
 */
#include "ui_toolkit/ScreenFader.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "ui_toolkit/PersistentInstance.h"

namespace Quillbox::UserInterfaces {

Ref<ScreenFader> ScreenFader::_instance;

void ScreenFader::Describe(TypeBuilder<ScreenFader>& t) {
  t.Field("_screen", &ScreenFader::_screen).Field("_span", &ScreenFader::_span);
}

ScreenFader* ScreenFader::Create(const std::string& path, float span) {
  ScreenFader* fader = InstantiatePersistent<ScreenFader>(path, "screen fader");
  if (!fader) return nullptr;
  fader->_span = span;
  // Set after the instantiation has succeeded, so a failed Create leaves an earlier overlay in
  // charge.
  _instance = fader;
  return fader;
}

void ScreenFader::Fold() {
  if (_instance) _instance->SetAlpha(1.0f);
}

void ScreenFader::Unfold() {
  if (_instance) _instance->SetAlpha(0.0f);
}

// Without an overlay both queries answer false, so one is not the negation of the other; both are
// false in mid-fade as well.
bool ScreenFader::IsFolded() { return _instance && _instance->_alpha >= 1.0f; }
bool ScreenFader::IsUnfold() { return _instance && _instance->_alpha <= 0.0f; }

void ScreenFader::SetFadeColor(const glm::vec4& col) {
  if (_instance && _instance->_screen) _instance->_screen->SetColor(glm::vec4(glm::vec3(col), _instance->_alpha));
}

Routine ScreenFader::FadeOut() {
  if (_instance) co_await _instance->FadeOutScreen();
}

Routine ScreenFader::FadeIn() {
  if (_instance) co_await _instance->FadeInScreen();
}

void ScreenFader::SetAlpha(float alpha) {
  _alpha = alpha;
  if (_screen) _screen->SetEnabled(alpha > 0.0f);
}

void ScreenFader::Start() { ShowAlpha(_alpha); }

void ScreenFader::ShowAlpha(float alpha) {
  if (!_screen) return;
  glm::vec4 color = _screen->color();
  color.a = alpha;
  _screen->SetColor(color);
}

// The frame's time even when the fade starts inside a physics step: the fade moves once a frame.
float ScreenFader::StepPerFrame(float span) { return span > 0.0f ? Time::frameDeltaTime() / span : 1.0f; }

Routine ScreenFader::FadeOutScreen() {
  // A finished fade-in leaves the image switched off, so it has to be on before the first step.
  if (_screen) _screen->SetEnabled(true);
  // With a span of 1.5 s and a first frame of 0.0375 s the step is 0.025, or 40 steps from clear
  // to opaque; slower frames later on stretch the fade. A span of 0 or less gives a step of 1.
  const float deltaA = StepPerFrame(_span);  // fixed for the whole fade
  for (float a = _alpha;; a += deltaA) {
    if (a >= 1.0f) {
      // Stores exactly 1 even if the last step overshoots, and without a further wait.
      _alpha = 1.0f;
      ShowAlpha(1.0f);
      co_return;
    }
    _alpha = a;
    ShowAlpha(a);
    co_await NextFrame();
  }
}

Routine ScreenFader::FadeInScreen() {
  const float deltaA = StepPerFrame(_span);
  for (float a = _alpha; a > 0.0f; a -= deltaA) {
    _alpha = a;
    ShowAlpha(a);
    co_await NextFrame();
  }
  // The loop ends at or below 0, so the exact value is stored here for IsUnfold and a negative
  // opacity is not shown.
  _alpha = 0.0f;
  ShowAlpha(0.0f);
  if (_screen) _screen->SetEnabled(false);
}

}  // namespace Quillbox::UserInterfaces
