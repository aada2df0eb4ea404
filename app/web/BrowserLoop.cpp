// The window's frame loop in the browser: the browser calls back on every display refresh
// (60 Hz, 120 Hz, ...), and a game frame runs only when its time has come, so the game keeps its
// own target frame rate. Nothing here waits: the main thread goes back to the browser each time.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "FrameLoops.h"
#include "GameLaunch.h"
#include "FrameTimer.h"
#include "StatusProbe.h"
#include "WindowedGame.h"
#include "platform/core/Runtime.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/web/TabVisibility.h"

namespace {

FrameTimer* g_timer = nullptr;  // for the page's budget measurements below

// A refresh this close before a frame's due time runs it, so a display whose refreshes fall just
// short of the frame period does not skip a whole refresh.
constexpr double kEarlyMillis = 2.0;
// The first frame's length; after a pause (a hidden tab) the runtime's clock caps the long one.
constexpr double kFirstFrameMillis = 25.0;

struct BrowserGame {
  std::unique_ptr<GameLaunch> launch;
  std::unique_ptr<WindowedGame> game;
  std::unique_ptr<StatusProbe> probe;
  std::unique_ptr<FrameTimer> timer;
  double last = 0.0;  // when the previous frame ran, in ms
  double due = 0.0;   // when the next one may run
  bool hidden = false;  // the tab is hidden: no frames
};

// From now on, as at the start: the first frame is a frame long and due at once.
void Restart(BrowserGame& state) {
  state.last = emscripten_get_now() - kFirstFrameMillis;
  state.due = emscripten_get_now();
}

// A hidden tab runs no frames; shown again, the game goes on from where it was, not a pause later.
// A flag, not emscripten_pause_main_loop: its resume does not bring a main loop with an argument
// back (the browser test saw no frame after it).
void WatchTab(BrowserGame& state) {
  TabVisibility::Watch([&state](bool hidden) {
    state.hidden = hidden;
    if (!hidden) Restart(state);
  });
}

[[noreturn]] void End(BrowserGame* state, int code) {
  emscripten_cancel_main_loop();
  g_timer = nullptr;
  state->timer.reset();
  state->probe.reset();
  state->game.reset();  // the window and its systems go before the launch finishes, as on the desktop
  code = state->launch->Finish(code);
  delete state;
  emscripten_force_exit(code);
  __builtin_unreachable();
}

void Refresh(void* arg) {
  auto* state = static_cast<BrowserGame*>(arg);
  const double now = emscripten_get_now();
  Runtime& runtime = state->launch->runtime();
  const int rate = runtime.targetFrameRate();
  if (state->hidden || (rate > 0 && now < state->due - kEarlyMillis)) return;
  if (!state->game->HandleEvents()) End(state, 0);
  const double period = rate > 0 ? 1000.0 / rate : 0.0;
  // A frame that came late starts the schedule afresh instead of rushing the following ones.
  state->due = now - state->due > period ? now + period : state->due + period;
  state->timer->FrameStarts();
  state->game->RunFrame(static_cast<int64_t>((now - state->last) * 1000.0));
  state->last = now;
}

}  // namespace

// The frames in play so far (FrameTimer::Json), for bench/web/page_timing.mjs; and starting over.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nozzle_frame_times() {
  static std::string text;
  text = g_timer ? g_timer->Json() : std::string("null");
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void nozzle_frame_times_clear() {
  if (g_timer) g_timer->Clear();
}

void RunInBrowser(std::unique_ptr<GameLaunch> launch) {
  auto* state = new BrowserGame{std::move(launch)};
  std::string error;
  state->game = WindowedGame::Open(state->launch->launch(), state->launch->runtime(), error);
  if (!state->game) {
    std::fprintf(stderr, "nozzle-dash: %s\n", error.c_str());
    emscripten_force_exit(state->launch->Finish(1));
  }
  state->probe = std::make_unique<StatusProbe>(state->launch->runtime(), state->game->systems().audio());
  state->timer = std::make_unique<FrameTimer>(state->launch->runtime());
  g_timer = state->timer.get();
  Restart(*state);
  WatchTab(*state);
  // 0 frames per second: on the browser's animation frames. Does not return.
  emscripten_set_main_loop_arg(Refresh, state, 0, 1);
  __builtin_unreachable();
}
