#pragma once
// The fades of the app's windows: a window is shown by raising its canvas group's alpha and only
// takes input once it is fully in; it closes by taking no more input and fading out. The tweens
// are hosted by the window, so they end with it.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class Component;

namespace App::Libs::WindowFade {

// Invisible and not interactive.
void Hide(const Ref<CanvasGroup>& group);
// From the current alpha to 1 over `seconds`, then interactive.
void FadeIn(Component* host, const Ref<CanvasGroup>& group, float seconds);
// Not interactive at once, alpha to 0 over `seconds`, then `done`.
void FadeOut(Component* host, const Ref<CanvasGroup>& group, float seconds, std::function<void()> done);
// FadeOut, then raises `closed` and destroys the host's object.
void FadeOutAndDestroy(Component* host, const Ref<CanvasGroup>& group, float seconds, Event<>& closed);
// Whether the window takes input: fully shown and not closing.
bool IsInteractive(const Ref<CanvasGroup>& group);

}  // namespace App::Libs::WindowFade
