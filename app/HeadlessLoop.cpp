/*
 * Runs the game at a fixed step with a backend that draws nothing, played by the bot or an idle
 * pointer. The systems are built first, then the first scene is started, and the loop goes on
 * until a limit, a fatal error or an observer ends it. Frame times and the sound mix are written
 * after the loop, if asked for.
 */
#include "FrameLoops.h"
#include "workbench/AutoplayBot.h"
#include "workbench/StallWatch.h"

#include <cstdio>
#include <optional>
#include <string>

#include "FrameTimer.h"

#include "platform/audio/AudioMixdown.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/systems/PlatformSystems.h"

namespace {

constexpr int64_t kHeadlessFrameMicros = 25000;  // exactly 1/40 s, so a seed repeats a run

int WriteMix(const AudioMixdown& mix, const std::string& path) {
  std::string error;
  if (!mix.WriteWav(path, error)) {
    std::fprintf(stderr, "nozzle-dash: the sound of the run cannot be written to %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  const double seconds = static_cast<double>(mix.samples.size()) / AudioMixdown::kRate;
  Debug::Log("Wrote " + std::to_string(seconds) + " s of sound to " + path + " (peak " + std::to_string(mix.peak) + ")");
  return 0;
}

}  // namespace

int RunHeadless(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame) {
  ScriptedPointer idle;
  AutoplayBot bot;
  NullRenderBackend backend;
  PlatformSystems systems(runtime, {.assetsDirectory = options.assetsDirectory,
                                    .renderBackend = backend,
                                    .pointer = options.autoplay ? static_cast<PointerSource&>(bot) : idle,
                                    .controls = options.controls});
  if (!options.frames && !options.seconds && !afterFrame) Debug::Log("Running until interrupted (Ctrl+C); --seconds S stops sooner");
  if (!StartFirstScene(options, runtime)) return 1;
  LetAdsCloseThemselves();
  AudioMixdown* mix = options.audioOut.empty() ? nullptr : systems.audio().Mixdown();
  if (mix) mix->capturing = true;
  // With no sound file asked for, the mixdown, if there is one, is told not to mix.
  if (AudioMixdown* unheard = systems.audio().Mixdown(); unheard && !mix) unheard->mixing = false;
  // A tool that watches the run (the report) keeps it going itself; a plain bot run has the stall watch.
  StallWatch watch;
  // A given afterFrame wins even when the bot plays. Without the bot and without afterFrame this
  // stays empty, hence the test before the call in the loop.
  const std::function<bool()> observe =
      afterFrame || !options.autoplay ? afterFrame : std::function<bool()>([&watch] { return watch.Observe(); });
  std::optional<FrameTimer> timer;
  // Made after the systems, so its hooks are registered last, and destroyed before them.
  if (!options.frameTimes.empty()) timer.emplace(runtime);
  while (!ShouldStop(options, runtime) && runtime.fatalError().empty()) {
    if (timer) timer->FrameStarts();
    runtime.RunFrameMicros(kHeadlessFrameMicros);
    // Leaves only the loop, so a run ended by its observer still writes its files.
    if (observe && !observe()) break;
  }
  if (timer && !timer->Write(options.frameTimes)) return 1;
  return mix ? WriteMix(*mix, options.audioOut) : 0;
}
