#include "Launcher.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "AssetChecker.h"
#include "DataDirectory.h"
#include "LayoutMap.h"
#include "FrameLoops.h"
#include "GameSystems.h"
#include "game_flow/BootSceneController.h"
#include "game_flow/Bootstrap.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui_toolkit/Initializer.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

std::string ResolveAssets(const LaunchOptions& options, const char* executablePath) {
  if (!options.assetsDirectory.empty()) {
    const bool ok = std::filesystem::is_regular_file(options.assetsDirectory + "/Scenes/BootScene.json");
    return ok ? options.assetsDirectory : std::string();
  }
  return FindAssetsDirectory(executablePath, NOZZLE_SOURCE_ASSETS_DIR);
}

// The game's start-up before its first scene. A launch into another scene (--scene, for the
// runtime's test scenes) goes without it, so no fader covers that scene.
void InitializeBeforeFirstScene(const LaunchOptions& options) {
  if (options.scene != App::BootScene::BootSceneController::SceneName) return;
  App::BootScene::BootSceneController::StartStageNo = options.stage;
  App::Scripts::Bootstrap::InitializeApplication();
  Quillbox::Initializers::Initializer::InitializeApplication();
}

int RunFrames(const LaunchOptions& options, Runtime& runtime) {
  if (!options.report.empty()) return RunReport(options, runtime);
  if (!options.screenshot.empty()) return RunScreenshot(options, runtime);
  if (options.headless) return RunHeadless(options, runtime);
  return RunWindowed(options, runtime);
}

}  // namespace

bool ShouldStop(const LaunchOptions& options, Runtime& runtime) {
  if (g_interrupted || runtime.quitRequested()) return true;
  const Clock& clock = runtime.clock();
  if (options.frames && clock.frameCount() >= *options.frames) return true;
  return options.seconds && clock.unscaledTime() >= *options.seconds - 1e-6;
}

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
  GameSystems systems(runtime, assetsDirectory, !options.headless && options.screenshot.empty() && !options.checkAssets && !options.map);
  if (options.checkAssets) return RunAssetCheck(assetsDirectory);
  if (options.map) return RunMap(options, runtime);
  Application::SetPersistentDataPath(data);
  PlayerPrefs::Open(data);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  InitializeBeforeFirstScene(options);

  const int code = RunFrames(options, runtime);
  PlayerPrefs::Save();
  Debug::Log("Ran " + std::to_string(runtime.clock().frameCount()) + " frames, " +
             std::to_string(runtime.clock().unscaledTime()) + " s of game time");
  PlayerPrefs::Close();
  return code;
}
