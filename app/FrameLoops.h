#pragma once
// The three ways a launch runs frames. Each sets up its renderer and pointer, builds the runtime's
// systems on them (PlatformSystems), starts the first scene and runs until ShouldStop; each
// returns the exit code. `options.assetsDirectory` is the resolved assets folder.
#include <functional>
#include <memory>

#include "LaunchOptions.h"

class GameLaunch;
class Runtime;

enum class FrameLoop { Report, ReplayedReport, Screenshot, Capture, Headless, Windowed };
// Which of the loops below a launch runs.
FrameLoop LoopFor(const LaunchOptions& options);

// No window: exact 1/40 s frames, nothing drawn. `afterFrame`, if given, runs after every frame
// and ends the run when it returns false.
int RunHeadless(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame = {});
// The bot plays the report's stages headless; the balance report goes to its file and a table to
// the terminal. Exit code 0 when every stage was cleared.
int RunReport(const LaunchOptions& options, Runtime& runtime);
// A report's recorded run played back, headless or in the window, with the report's watcher ending
// attempts and loading stages where it did.
int RunReplayedReport(const LaunchOptions& options, Runtime& runtime);
// The game window, paced to the target frame rate with real elapsed time; without a display it
// says so and runs headless. `afterFrame` as for RunHeadless.
int RunWindowed(const LaunchOptions& options, Runtime& runtime, const std::function<bool()>& afterFrame = {});
#ifdef __EMSCRIPTEN__
// The window's frames as the browser's animation-frame callbacks, each game frame when its time
// has come; the launch is finished and the program exits with its code when the game ends.
[[noreturn]] void RunInBrowser(std::unique_ptr<GameLaunch> game);
#endif
// Headless-style frames drawn offscreen with OpenGL; the frame at the asked time goes to a PNG.
int RunScreenshot(const LaunchOptions& options, Runtime& runtime);

// The game's start-up, then the first scene (--scene, else the boot scene) loaded at once; false
// when it cannot be loaded.
bool StartFirstScene(const LaunchOptions& options, Runtime& runtime);
// Headless-style frames drawn offscreen with OpenGL, every one written with the mixed sound to the
// capture's video file until the launch's limit.
int RunCapture(const LaunchOptions& options, Runtime& runtime);

// Shown ads close on their own after their countdown: for runs where nobody is there to tap the
// ad card's close button (headless, screenshots, the bot). Call after StartFirstScene.
void LetAdsCloseThemselves();
// The launch's frame or time limit is reached, the game asked to quit, or the process was interrupted.
bool ShouldStop(const LaunchOptions& options, Runtime& runtime);
