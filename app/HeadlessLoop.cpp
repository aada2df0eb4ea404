#include "AutoplayBot.h"
#include "FrameLoops.h"
#include "GameSystems.h"

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace {
constexpr int64_t kHeadlessFrameMicros = 25000;  // exactly 1/40 s, so a seed repeats a run
}

int RunHeadless(const LaunchOptions& options, Runtime& runtime) {
  ScriptedPointer idle;
  AutoplayBot bot;
  Input input(runtime, options.autoplay ? static_cast<PointerSource&>(bot) : idle);
  NullRenderBackend backend;
  RenderSystem render(runtime, backend);
  GameSystems::ShowUi(render);
  LetAdsCloseThemselves();
  if (!options.frames && !options.seconds) Debug::Log("Running until interrupted (Ctrl+C); --seconds S stops sooner");
  if (!runtime.LoadSceneNow(options.scene)) return 1;
  while (!ShouldStop(options, runtime)) runtime.RunFrameMicros(kHeadlessFrameMicros);
  return 0;
}
