/*
 * Takes parsed options all the way to a process exit code. RunGame builds a GameLaunch, and its
 * Prepare either answers with an early code or leaves a runtime, a held data folder lock and open
 * preferences behind. RunFrames then picks a loop through LoopFor, and Finish turns the loop's
 * code into the final one. The loops call back here: StartFirstScene to enter the game and
 * ShouldStop to learn whether another frame may run.
 */
#include "Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AttemptTape.h"
#include "DataDirectory.h"
#include "DataFolderLock.h"
#include "DemoScene.h"
#include "FrameLoops.h"
#include "GameLaunch.h"
#include "SetPieceShowcase.h"
#include "ToolkitDemo.h"
#include "game_common/Language.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLanguage.h"
#endif
#include "game_flow/BootSceneController.h"
#include "game_flow/Bootstrap.h"
#include "game_flow/GameTypes.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/TypeCatalogue.h"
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
#include "workbench/AssetChecker.h"
#include "workbench/LayoutMap.h"

namespace {

// A folder given on the command line either holds the boot scene or yields an empty string. It
// never falls back to the search, so a mistyped folder is reported instead of being replaced by
// another one.
std::string ResolveAssets(const LaunchOptions& options, const char* executablePath) {
  if (!options.assetsDirectory.empty()) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    const bool ok = std::filesystem::is_regular_file(options.assetsDirectory + "/Scenes/BootScene.json", error);
    return ok ? options.assetsDirectory : std::string();
  }
  return FindAssetsDirectory(executablePath, NOZZLE_SOURCE_ASSETS_DIR);
}

// The game's start-up before its first scene. A launch into another scene (--scene, for the
// runtime's test scenes) goes without it, so no fader covers that scene.
void InitializeBeforeFirstScene(const LaunchOptions& options) {
  if (options.scene != App::BootScene::BootSceneController::SceneName) return;
  // These statics have to be in place before StartFirstScene loads the scene, since the controller
  // runs from there on.
  App::BootScene::BootSceneController::StartStageNo = options.stage;
  // Only a player at the window needs the splash to keep drawing while the service starts.
  const bool playerAtWindow = !options.headless && options.screenshot.empty() && options.capture.empty() &&
                              options.report.empty() && options.record.empty() && options.replay.empty();
  // One headless or file-writing, recording or replaying option is enough to make this true.
  // Autoplay is not looked at, so a bot in a plain window still counts as a player.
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
  // There is no default label, so a compiler can warn about a FrameLoop value that lacks a case.
  // Such a value would run windowed.
  switch (LoopFor(options)) {
    case FrameLoop::Report: return RunReport(options, runtime);
    case FrameLoop::ReplayedReport: return RunReplayedReport(options, runtime);
    case FrameLoop::Screenshot: return RunScreenshot(options, runtime);
    case FrameLoop::Capture: return RunCapture(options, runtime);
    case FrameLoop::Headless: return RunHeadless(options, runtime);
    case FrameLoop::Windowed: break;
  }
  return RunWindowed(options, runtime);
}

// The language the player's system asks for: the browser's on the web, LANG on the desktop.
std::string SystemLanguage() {
#ifdef __EMSCRIPTEN__
  return BrowserLanguage::Preferred();
#else
  const char* lang = std::getenv("LANG");
  // An unset variable comes back as null, which a std::string cannot be built from, so it becomes
  // empty text.
  return lang ? lang : "";
#endif
}

}  // namespace

// The first match wins, so a launch with both a report and a screenshot runs the report. The
// replayed report comes before the headless test because RunReplayedReport reads that flag itself.
// The headless flag is looked at last, so a headless screenshot still takes the screenshot loop.
FrameLoop LoopFor(const LaunchOptions& options) {
  if (!options.report.empty()) return FrameLoop::Report;
  if (options.replayingReport) return FrameLoop::ReplayedReport;
  if (!options.screenshot.empty()) return FrameLoop::Screenshot;
  if (!options.capture.empty()) return FrameLoop::Capture;
  return options.headless ? FrameLoop::Headless : FrameLoop::Windowed;
}

// The language is applied first, so the start-up code and the scene's objects already find it set.
// A failed load is also kept in the runtime as its fatal error, which Finish prints and turns into
// exit code 1; a caller may therefore ignore the result and keep drawing frames.
bool StartFirstScene(const LaunchOptions& options, Runtime& runtime) {
  App::Libs::Language::Apply(App::Libs::Language::Parse(options.language), SystemLanguage());
  InitializeBeforeFirstScene(options);
  if (runtime.LoadSceneNow(options.scene)) return true;
  runtime.ReportFatalError("the scene Scenes/" + options.scene + ".json cannot be loaded");
  return false;
}

// Changes one field of a copy and sets the whole back, so the other settings keep the values the
// start-up gave them.
void LetAdsCloseThemselves() {
  Services::Ads::AdsSettings settings = Services::Ads::AdsMediation::Settings();
  settings.autoClose = true;
  Services::Ads::AdsMediation::SetSettings(std::move(settings));
}

namespace {

// One line, and a message box for a player who started the game from a menu and sees no terminal.
int RefuseDataFolder(const LaunchOptions& options, const std::string& data, const std::string& problem) {
  std::fprintf(stderr, "nozzle-dash: the data folder %s cannot be used: %s\n", data.c_str(), problem.c_str());
  // Headless and screenshot launches get the line alone, as nobody may be there to close a box.
  if (!options.headless && options.screenshot.empty()) {
    Window::ShowErrorBox("Nozzle Dash cannot start",
                         "The data folder " + data + " cannot be used: " + problem + ".\nChoose another one with --data-dir DIR.");
  }
  return 2;
}

}  // namespace

// Asked between frames, and whichever limit is reached first ends the run. With a limit of 100
// frames, a count of 99 lets one more frame run and a count of 100 stops. A limit that was not
// given never stops anything.
bool ShouldStop(const LaunchOptions& options, Runtime& runtime) {
  if (StopSignals::Received() || runtime.quitRequested()) return true;
  const Clock& clock = runtime.clock();
  if (options.frames && clock.frameCount() >= *options.frames) return true;
  // Fractional times can land a hair below the limit: 0.9999999 s counts as 1 s here, where a
  // plain comparison would run one frame too many.
  return options.seconds && clock.unscaledTime() >= *options.seconds - 1e-6;
}

GameLaunch::GameLaunch(const LaunchOptions& options, std::unique_ptr<AttemptTape> tape)
    : _options(options), _launch(options), _tape(std::move(tape)) {}
// Defined where AttemptTape is a complete type, which its unique_ptr needs for deleting it.
GameLaunch::~GameLaunch() = default;

// Returns an exit code when the launch ends without frames, and nullopt when they may start.
// Finish relies on the runtime made here, so it may follow only a nullopt.
std::optional<int> GameLaunch::Prepare(const char* executablePath) {
  const LaunchOptions& options = _options;
  Debug::SetVerbose(options.verbose);
  const std::string data = options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  if (const auto problem = PrepareDataDirectory(data)) return RefuseDataFolder(options, data, *problem);
  // Only _launch gets the resolved folder. The loops must be handed that copy, since the options
  // as given may have an empty one.
  _launch.assetsDirectory = ResolveAssets(options, executablePath);
  if (_launch.assetsDirectory.empty()) {
    std::fprintf(stderr, "nozzle-dash: no assets folder with Scenes/BootScene.json found (use --assets DIR)\n");
    return 2;
  }
  std::error_code tooLong;  // a name past the system's limit names no scene either
  if (const std::string scene = _launch.assetsDirectory + "/Scenes/" + options.scene + ".json";
      !std::filesystem::is_regular_file(scene, tooLong)) {
    std::fprintf(stderr, "nozzle-dash: --scene %s names no scene (there is no %s)\n", options.scene.c_str(), scene.c_str());
    return 2;
  }

  // Seeded before the runtime and the scene exist, so whatever they draw starts at the beginning
  // of the seed's sequence.
  Random::InitState(options.seed);
  RegisterTypes();
  _runtime = std::make_unique<Runtime>();
  // This job and the two after it return before the lock is taken, so they do not need the data
  // folder to be free.
  if (options.listTypes) {
    std::fputs(TypeCatalogue::Markdown().c_str(), stdout);
    return 0;
  }
  if (options.checkAssets) {
    // Named so that it lives until the check returns; a temporary would be gone before
    // RunAssetCheck starts.
    const AssetSystem assets(*_runtime, _launch.assetsDirectory);
    return RunAssetCheck(_launch.assetsDirectory);
  }
  if (options.map) return RunMap(options.map, options.mapOut, _launch.assetsDirectory, *_runtime);
  std::string lockError;
  // Taken before the path is published and the preferences are opened, so a refused launch does
  // neither. The member holds the lock for as long as the launch lives.
  if (!(_lock = DataFolderLock::Take(data, lockError))) return RefuseDataFolder(options, data, lockError);
  Application::SetPersistentDataPath(data);
  PlayerPrefs::Open(data);
  if (_tape) _tape->Attach(*_runtime);
  return std::nullopt;
}

int GameLaunch::Finish(int code) {
  Runtime& runtime = *_runtime;
  if (!runtime.fatalError().empty()) {
    std::fprintf(stderr, "nozzle-dash: nothing can be played: %s\n", runtime.fatalError().c_str());
    // Overrides the loop's own code, because the windowed loop can end with 0 although its scene
    // never loaded.
    code = 1;
  }
  // The tape sees the code after a fatal error has changed it, and what it returns is what the
  // process reports.
  if (_tape) code = _tape->Finish(code);
  PlayerPrefs::Save();
  Debug::Log("Ran " + std::to_string(runtime.clock().frameCount()) + " frames, " +
             std::to_string(runtime.clock().unscaledTime()) + " s of game time");
  PlayerPrefs::Close();
  return code;
}

int RunGame(const LaunchOptions& options, const char* executablePath, std::unique_ptr<AttemptTape> tape) {
  // Kept on the heap so that the browser loop can take over the whole launch.
  auto game = std::make_unique<GameLaunch>(options, std::move(tape));
  // Tests for the presence of a code, not its value, so the 0 from listing the types also ends the
  // launch here.
  if (const auto early = game->Prepare(executablePath)) return *early;
#ifdef __EMSCRIPTEN__
  // The browser calls the window's frames itself; the launch goes along with them.
  if (LoopFor(game->launch()) == FrameLoop::Windowed) RunInBrowser(std::move(game));  // does not return
#endif
  const int code = RunFrames(game->launch(), game->runtime());
  return game->Finish(code);
}
