#include "Launcher.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "DataDirectory.h"
#include "platform/assets/AssetSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenRunner.h"

namespace {

constexpr int64_t kHeadlessFrameMicros = 25000;  // exactly 1/40 s, so a seed repeats a run
std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

bool LimitReached(const LaunchOptions& options, const Clock& clock) {
  if (options.frames && clock.frameCount() >= *options.frames) return true;
  return options.seconds && clock.unscaledTime() >= *options.seconds - 1e-6;
}

std::string ResolveAssets(const LaunchOptions& options, const char* executablePath) {
  if (!options.assetsDirectory.empty()) {
    const bool ok = std::filesystem::is_regular_file(options.assetsDirectory + "/Scenes/BootScene.json");
    return ok ? options.assetsDirectory : std::string();
  }
  return FindAssetsDirectory(executablePath, NOZZLE_SOURCE_ASSETS_DIR);
}

}  // namespace

int RunGame(const LaunchOptions& options, const char* executablePath) {
  Debug::SetVerbose(options.verbose);
  const std::string data = options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  if (const auto problem = PrepareDataDirectory(data)) {
    std::fprintf(stderr, "nozzle-dash: the data folder %s cannot be used: %s\n", data.c_str(), problem->c_str());
    return 2;
  }
  const std::string assetsDirectory = ResolveAssets(options, executablePath);
  if (assetsDirectory.empty()) {
    std::fprintf(stderr, "nozzle-dash: no assets folder with Scenes/BootScene.json found (use --assets DIR)\n");
    return 2;
  }

  Random::InitState(options.seed);
  Runtime runtime;
  AssetSystem assets(runtime, assetsDirectory);
  TweenRunner tweens(runtime);
  ScriptedPointer pointer;
  Input input(runtime, pointer);
  Application::SetPersistentDataPath(data);
  PlayerPrefs::Open(data);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  if (!options.headless) Debug::Log("This build has no window yet: running the boot scene headless");
  if (!options.frames && !options.seconds) Debug::Log("Running until interrupted (Ctrl+C); --seconds S stops sooner");
  if (!runtime.LoadSceneNow("BootScene")) return 1;
  while (!g_interrupted && !runtime.quitRequested() && !LimitReached(options, runtime.clock())) {
    runtime.RunFrameMicros(kHeadlessFrameMicros);
  }
  PlayerPrefs::Save();
  Debug::Log("Ran " + std::to_string(runtime.clock().frameCount()) + " frames, " +
             std::to_string(runtime.clock().unscaledTime()) + " s of game time");
  PlayerPrefs::Close();
  return 0;
}
