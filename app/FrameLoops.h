#pragma once
// The three ways a launch runs frames. Each sets up its renderer and pointer, loads the first
// scene (--scene, else the boot scene) and runs until ShouldStop; each returns the exit code.
#include "LaunchOptions.h"

class Runtime;

// No window: exact 1/40 s frames, nothing drawn.
int RunHeadless(const LaunchOptions& options, Runtime& runtime);
// The game window, paced to the target frame rate with real elapsed time; without a display it
// says so and runs headless.
int RunWindowed(const LaunchOptions& options, Runtime& runtime);
// Headless-style frames drawn offscreen with OpenGL; the frame at the asked time goes to a PNG.
int RunScreenshot(const LaunchOptions& options, Runtime& runtime);

// Shown ads close on their own after their countdown: for runs where nobody is there to tap the
// ad card's close button (headless, screenshots, the bot).
void LetAdsCloseThemselves();

// The launch's frame or time limit is reached, the game asked to quit, or the process was interrupted.
bool ShouldStop(const LaunchOptions& options, Runtime& runtime);
