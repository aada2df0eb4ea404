#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class ControlSource;

struct LaunchOptions {
  bool headless = false;
  bool autoplay = false;        // the built-in bot plays instead of the pointer
  std::optional<int> stage;     // the boot starts this stage instead of the saved one
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::string dataDirectory;    // empty: the platform default
  std::string assetsDirectory;  // empty: found beside the binary or in the source tree
  bool verbose = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string screenshot;  // a .png file to write the frame at `screenshotAt` to, then exit
  double screenshotAt = 0.0;
  std::string scene = "BootScene";
  std::string capture;  // a .mp4 file: every frame drawn offscreen, with the sound, until the limit
  std::string audioOut;  // a .wav file for what a headless run played
  std::string frameTimes;  // a .json file for the update and draw times of the frames in play
  int map = 0;                             // a layout to draw from above into mapOut, then exit
  std::string mapOut;
  bool checkAssets = false;               // load every asset, list the problems, exit
  bool listTypes = false;                 // print the catalogue of types, exit
  std::string report;                      // a .json file: the bot plays reportStages headless
  std::pair<int, int> reportStages{1, 20};  // first and last stage of the report
  int reportAttempts = 3;                  // per stage
  bool replayingReport = false;            // the replay is of a report's run: its stages and attempts above
  std::string record;  // a file to write the run's input to (AttemptTape.h)
  std::string replay;  // a recorded run to play back
  std::string language;  // "ja" or "en" for this run; empty: the kept choice, else LANG's
  // Not from the command line: where a headless run reads the keyboard and pads (a test's
  // player); none, as a plain headless run has.
  ControlSource* controls = nullptr;
};
