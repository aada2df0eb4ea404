/*
 * Tweens a canvas group's alpha and switches its interactable flag around the tween. FadeOut
 * clears the flag before the tween starts and FadeIn sets it when the tween completes. FadeIn does
 * not clear it first, so Hide has to come before it if the window is to ignore input on the way
 * in.
 */
#include "services/WindowFade.h"

#include "platform/core/Objects.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace App::Libs::WindowFade {
namespace {

std::shared_ptr<Tween> AlphaTo(Component* host, const Ref<CanvasGroup>& group, float alpha, float seconds) {
  return Tween::To(
      host, [group] { return group ? group->alpha() : 0.0f; },
      [group](float a) {
        if (group) group->SetAlpha(a);
      },
      alpha, seconds);
}

}  // namespace

void Hide(const Ref<CanvasGroup>& group) {
  if (!group) return;
  group->SetAlpha(0.0f);
  group->SetInteractable(false);
}

void FadeIn(Component* host, const Ref<CanvasGroup>& group, float seconds) {
  AlphaTo(host, group, 1.0f, seconds)->OnComplete([group] {
    if (group) group->SetInteractable(true);
  });
}

void FadeOut(Component* host, const Ref<CanvasGroup>& group, float seconds, std::function<void()> done) {
  if (group) group->SetInteractable(false);
  AlphaTo(host, group, 0.0f, seconds)->OnComplete(std::move(done));
}

// The tween ends with its host, so `closed` (the host's own event) is alive when it completes.
void FadeOutAndDestroy(Component* host, const Ref<CanvasGroup>& group, float seconds, Event<>& closed) {
  const Ref<Component> window(host);
  FadeOut(host, group, seconds, [window, &closed] {
    if (!window) return;
    // Raised before Destroy, because the event belongs to the host.
    closed.Invoke();
    Destroy(&window->gameObject());
  });
}

// A window without a canvas group counts as taking input.
bool IsInteractive(const Ref<CanvasGroup>& group) { return !group || group->interactable(); }

}  // namespace App::Libs::WindowFade
