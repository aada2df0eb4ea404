#include "platform/web/TabVisibility.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Debug.h"

namespace {

// SDL's audio runs in the page's AudioContext; a suspended context plays and mixes nothing. It
// is resumed only when it was running before, so a tab shown again before the first touch still
// waits for that touch.
EM_JS(void, SuspendSound, (), {
  const context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!context) return;
  Module['soundWasRunning'] = context.state === 'running';
  if (Module['soundWasRunning']) context.suspend();
});

EM_JS(void, ResumeSound, (), {
  const context = Module['SDL2'] && Module['SDL2'].audioContext;
  if (context && Module['soundWasRunning']) context.resume();
});

std::function<void(bool)>& Listener() {
  static std::function<void(bool)> listener;
  return listener;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  const bool hidden = event->hidden != 0;
  Debug::LogVerbose(hidden ? "The tab is hidden: paused" : "The tab shows again: running");
  if (hidden) SuspendSound();
  if (Listener()) Listener()(hidden);
  if (!hidden) ResumeSound();
  return EM_FALSE;
}

}  // namespace

namespace TabVisibility {

void Watch(std::function<void(bool hidden)> changed) {
  Listener() = std::move(changed);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

}  // namespace TabVisibility
