/*
 * Steps the adopted playables by the clock time passed since the previous pass. A runner registers
 * both with its runtime and in g_runners, where Current looks it up by runtime.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Playable.h"

namespace {
std::vector<TweenRunner*> g_runners;
}

TweenRunner::TweenRunner(Runtime& runtime) : _runtime(runtime), _lastTimeMicros(runtime.clock().timeMicros()) {
  _runtime.AddSystem(*this);
  g_runners.push_back(this);
}

TweenRunner::~TweenRunner() {
  std::erase(g_runners, this);
  _runtime.RemoveSystem(*this);
  // Taken out of the member first, so nothing a kill sets off can change the list being walked.
  const std::vector<std::shared_ptr<Playable>> playing = std::move(_playing);
  for (const auto& playable : playing) playable->Kill();
}

TweenRunner* TweenRunner::Current() {
  if (!Runtime::Exists()) return nullptr;
  const Runtime* runtime = &Runtime::Current();
  const auto found = std::find_if(g_runners.rbegin(), g_runners.rend(),
                                  [runtime](const TweenRunner* r) { return &r->_runtime == runtime; });
  return found == g_runners.rend() ? nullptr : *found;
}

void TweenRunner::AfterRoutines() {
  const int64_t now = _runtime.clock().timeMicros();
  const int64_t delta = now - _lastTimeMicros;
  _lastTimeMicros = now;
  // Tweens made by callbacks during this pass wait for the next one.
  const size_t count = _playing.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Playable> playable = _playing[i];  // callbacks may grow the list
    if (playable->_placed) continue;
    Component* host = playable->host();
    // A playable with an inactive host stays listed but misses this delta for good, so it later
    // resumes where it stopped.
    if (host && !host->gameObject().activeInHierarchy()) continue;
    playable->Step(delta);
  }
  // Removal waits until after the loop, which keeps the indices below count valid.
  std::erase_if(_playing, [](const std::shared_ptr<Playable>& p) { return p->_placed || !p->IsActive(); });
}
