#include "Launcher.h"

#include <cstdio>
#include <filesystem>

#include "AssetChecker.h"
#include "AttemptTape.h"
#include "DataDirectory.h"
#include "DataFolderLock.h"
#include "DemoScene.h"
#include "FrameLoops.h"
#include "SetPieceShowcase.h"
#include "ToolkitDemo.h"
#include "LayoutMap.h"
#include "game_flow/BootSceneController.h"
#include "game_flow/Bootstrap.h"
#include "game_flow/GameTypes.h"
#include "platform/assets/AssetSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/StopSignals.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Window.h"
#include "platform/services/AdsMediation.h"
#include "services/SROptions.h"
#include "ui_toolkit/Initializer.h"

namespace {

std::string ResolveAssets(const LaunchOptions& options, const char* executablePath) {
  if (!options.assetsDirectory.empty()) {
    std::error_code error;
    const bool ok = std::filesystem::is_regular_file(options.assetsDirectory + "/Scenes/BootScene.json", error);
    return ok ? options.assetsDirectory : std::string();
  }
  return FindAssetsDirectory(executablePath, NOZZLE_SOURCE_ASSETS_DIR);
}

// The game's start-up before its first scene. A launch into another scene (--scene, for the
// runtime's test scenes) goes without it, so no fader covers that scene.
void InitializeBeforeFirstScene(const LaunchOptions& options) {
  if (options.scene != App::BootScene::BootSceneController::SceneName) return;
  App::BootScene::BootSceneController::StartStageNo = options.stage;
  // Only a player at the window needs the splash to keep drawing while the service starts.
  const bool playerAtWindow = !options.headless && options.screenshot.empty() && options.capture.empty() &&
                              options.report.empty() && options.record.empty() && options.replay.empty();
  App::BootScene::BootSceneController::WaitOffTheFrameClock = !playerAtWindow;
  App::Scripts::Bootstrap::InitializeApplication();
  Quillbox::Initializers::Initializer::InitializeApplication();
  SROptions::OnStartupAfterFirstScene();
}

// Every component type that data files may name, before the systems register their own.
void RegisterTypes() {
  RegisterGameTypes();
  RegisterDemoTypes();
  RegisterSetPieceShowcaseTypes();
  RegisterToolkitDemoTypes();
}

int RunFrames(const LaunchOptions& options, Runtime& runtime) {
  if (!options.report.empty()) return RunReport(options, runtime);
  if (options.replayingReport) return RunReplayedReport(options, runtime);
  if (!options.screenshot.empty()) return RunScreenshot(options, runtime);
  if (!options.capture.empty()) return RunCapture(options, runtime);
  if (options.headless) return RunHeadless(options, runtime);
  return RunWindowed(options, runtime);
}

// One line, and a message box for a player who started the game from a menu and sees no terminal.
int RefuseDataFolder(const LaunchOptions& options, const std::string& data, const std::string& problem) {
  std::fprintf(stderr, "nozzle-dash: the data folder %s cannot be used: %s\n", data.c_str(), problem.c_str());
  if (!options.headless && options.screenshot.empty()) {
    Window::ShowErrorBox("Nozzle Dash cannot start",
                         "The data folder " + data + " cannot be used: " + problem + ".\nChoose another one with --data-dir DIR.");
  }
  return 2;
}

}  // namespace

bool StartFirstScene(const LaunchOptions& options, Runtime& runtime) {
  InitializeBeforeFirstScene(options);
  if (runtime.LoadSceneNow(options.scene)) return true;
  runtime.ReportFatalError("the scene Scenes/" + options.scene + ".json cannot be loaded");
  return false;
}

void LetAdsCloseThemselves() {
  Services::Ads::AdsSettings settings = Services::Ads::AdsMediation::Settings();
  settings.autoClose = true;
  Services::Ads::AdsMediation::SetSettings(std::move(settings));
}

bool ShouldStop(const LaunchOptions& options, Runtime& runtime) {
  if (StopSignals::Received() || runtime.quitRequested()) return true;
  const Clock& clock = runtime.clock();
  if (options.frames && clock.frameCount() >= *options.frames) return true;
  return options.seconds && clock.unscaledTime() >= *options.seconds - 1e-6;
}

int RunGame(const LaunchOptions& options, const char* executablePath, AttemptTape* tape) {
  Debug::SetVerbose(options.verbose);
  const std::string data = options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  if (const auto problem = PrepareDataDirectory(data)) return RefuseDataFolder(options, data, *problem);
  LaunchOptions launch = options;
  launch.assetsDirectory = ResolveAssets(options, executablePath);
  if (launch.assetsDirectory.empty()) {
    std::fprintf(stderr, "nozzle-dash: no assets folder with Scenes/BootScene.json found (use --assets DIR)\n");
    return 2;
  }
  std::error_code tooLong;  // a name past the system's limit names no scene either
  if (const std::string scene = launch.assetsDirectory + "/Scenes/" + options.scene + ".json";
      !std::filesystem::is_regular_file(scene, tooLong)) {
    std::fprintf(stderr, "nozzle-dash: --scene %s names no scene (there is no %s)\n", options.scene.c_str(), scene.c_str());
    return 2;
  }

  Random::InitState(options.seed);
  RegisterTypes();
  Runtime runtime;
  if (options.checkAssets) {
    const AssetSystem assets(runtime, launch.assetsDirectory);
    return RunAssetCheck(launch.assetsDirectory);
  }
  if (options.map) return RunMap(launch, runtime);
  std::string lockError;
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(data, lockError);
  if (!lock) return RefuseDataFolder(options, data, lockError);
  Application::SetPersistentDataPath(data);
  PlayerPrefs::Open(data);
  if (tape) tape->Attach(runtime);

  int code = RunFrames(launch, runtime);
  if (!runtime.fatalError().empty()) {
    std::fprintf(stderr, "nozzle-dash: nothing can be played: %s\n", runtime.fatalError().c_str());
    code = 1;
  }
  if (tape) code = tape->Finish(code);
  PlayerPrefs::Save();
  Debug::Log("Ran " + std::to_string(runtime.clock().frameCount()) + " frames, " +
             std::to_string(runtime.clock().unscaledTime()) + " s of game time");
  PlayerPrefs::Close();
  return code;
}
