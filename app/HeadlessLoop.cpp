#include "AutoplayBot.h"
#include "FrameLoops.h"

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/systems/PlatformSystems.h"

namespace {
constexpr int64_t kHeadlessFrameMicros = 25000;  // exactly 1/40 s, so a seed repeats a run
}

int RunHeadless(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame) {
  ScriptedPointer idle;
  AutoplayBot bot;
  NullRenderBackend backend;
  const PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                          .renderBackend = backend,
                                          .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : idle});
  if (!options.frames && !options.seconds && !afterFrame) Debug::Log("Running until interrupted (Ctrl+C); --seconds S stops sooner");
  if (!StartFirstScene(options, runtime)) return 1;
  LetAdsCloseThemselves();
  while (!ShouldStop(options, runtime)) {
    runtime.RunFrameMicros(kHeadlessFrameMicros);
    if (afterFrame && !afterFrame()) break;
  }
  return 0;
}
