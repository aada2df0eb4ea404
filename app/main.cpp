// nozzle-dash: the command line. Everything else lives in Launcher.cpp.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "Launcher.h"
#include "game_flow/ConstValue.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// One short message instead of CLI11's range text.
CLI::Validator Number(const char* what, bool allowZero) {
  return CLI::Validator(
      [what, allowZero](std::string& text) -> std::string {
        try {
          size_t used = 0;
          const double value = std::stod(text, &used);
          if (used == text.size() && (value > 0 || (allowZero && value == 0))) return {};
        } catch (const std::exception&) {
        }
        return std::string("expected ") + what + ", got '" + text + "'";
      },
      allowZero ? "NON-NEGATIVE" : "POSITIVE");
}

// "540x960" -> (540, 960), each side within the accepted range.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  int width = 0, height = 0, used = 0;
  if (std::sscanf(text.c_str(), "%5dx%5d%n", &width, &height, &used) != 2 || used != static_cast<int>(text.size())) {
    return std::nullopt;
  }
  const auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::make_pair(width, height);
}

CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseWindowSize(text)) return {};
        return "expected WIDTHxHEIGHT with each side " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + " pixels (e.g. 540x960), got '" + text + "'";
      },
      "WxH");
}

// A file name with this ending ("FILE.png", "FILE.json").
CLI::Validator FileNameEnding(const std::string& ending) {
  return CLI::Validator(
      [ending](std::string& text) -> std::string {
        const bool fits = text.size() > ending.size() &&
                          CLI::detail::to_lower(text.substr(text.size() - ending.size())) == ending;
        return fits ? std::string() : "expected a file name ending in " + ending + ", got '" + text + "'";
      },
      "FILE" + ending);
}

// A stage the game can play: 1 to the last stage, or the debug stage.
CLI::Validator StageNumber() {
  using App::Libs::ConstValue;
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int stage = 0, used = 0;
        const bool whole = std::sscanf(text.c_str(), "%9d%n", &stage, &used) == 1 && used == static_cast<int>(text.size());
        if (whole && ((stage >= 1 && stage <= ConstValue::MaxStageNo) || stage == ConstValue::DebugStage)) return {};
        return "expected a stage number 1 to " + std::to_string(ConstValue::MaxStageNo) + " or " +
               std::to_string(ConstValue::DebugStage) + ", got '" + text + "'";
      },
      "N");
}

bool IsPlayableStage(int stage) {
  using App::Libs::ConstValue;
  return (stage >= 1 && stage <= ConstValue::MaxStageNo) || stage == ConstValue::DebugStage;
}

// "3-7" -> (3, 7); "9999" -> (9999, 9999).
std::optional<std::pair<int, int>> ParseStageRange(const std::string& text) {
  int first = 0, last = 0, used = 0;
  if (std::sscanf(text.c_str(), "%9d-%9d%n", &first, &last, &used) != 2 || used != static_cast<int>(text.size())) {
    if (std::sscanf(text.c_str(), "%9d%n", &first, &used) != 1 || used != static_cast<int>(text.size())) return std::nullopt;
    last = first;
  }
  if (!IsPlayableStage(first) || !IsPlayableStage(last) || first > last) return std::nullopt;
  return std::make_pair(first, last);
}

CLI::Validator StageRange() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseStageRange(text)) return {};
        return "expected stages A-B (each 1 to 1000 or 9999, A not above B), got '" + text + "'";
      },
      "A-B");
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string windowSize;
  CLI::App app{"Nozzle Dash: run, swallow, shoot. A one-finger action game."};
  auto* headless = app.add_flag("--headless", options.headless, "Run without a window, GPU or sound card");
  auto* frames = app.add_option("--frames", options.frames, "Stop after N frames")->check(Number("a positive whole number", false));
  auto* seconds = app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
                      ->check(Number("a positive number of seconds", false));
  app.add_flag("--autoplay", options.autoplay, "Let the built-in bot play (in a window its pointer replaces the mouse)");
  app.add_option("--stage", options.stage, "Start at stage N (1 to 1000, or 9999 for the debug stage) instead of the saved one")
      ->check(StageNumber());
  app.add_option("--seed", options.seed, "Seed for every random draw (same seed, same run)");
  app.add_option("--data-dir", options.dataDirectory, "Folder for saves and service state");
  app.add_option("--assets", options.assetsDirectory, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  app.add_option("--scene", options.scene, "Start this scene instead of BootScene");
  app.add_option("--window", windowSize, "Window size in pixels (default 540x960)")->check(WindowSize());
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  auto* screenshot = app.add_option("--screenshot", options.screenshot, "Write the frame at --at S to FILE.png and exit")
                         ->check(FileNameEnding(".png"))
                         ->excludes(headless, frames, seconds);
  app.add_option("--at", options.screenshotAt, "Game time of the --screenshot frame in seconds (default 0: the first)")
      ->check(Number("a number of seconds, 0 or more", true))
      ->needs(screenshot);
  std::string reportStages;
  auto* report = app.add_option("--report", options.report,
                                "Let the bot play --stages headless and write the balance report to FILE.json")
                     ->check(FileNameEnding(".json"))
                     ->excludes(screenshot);
  app.add_option("--stages", reportStages, "Stages of the --report, A-B (default 1-20)")->check(StageRange())->needs(report);
  app.add_option("--attempts", options.reportAttempts, "Attempts per stage in the --report (default 3)")
      ->check(CLI::Range(1, 100))
      ->needs(report);
  auto* map = app.add_option("--map", options.map, "Draw layout N from above into --out FILE.png and exit")
                  ->check(CLI::Range(1, 1000000))
                  ->excludes(screenshot, report);
  app.add_option("--out", options.mapOut, "The picture of --map")->check(FileNameEnding(".png"))->needs(map);
  map->needs("--out");
  app.add_flag("--check-assets", options.checkAssets,
               "Load every asset and list every problem with its file and JSON path; exit 1 if any");
  app.add_flag("--verbose", options.verbose, "Also log debug detail");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "nozzle-dash: %s (see --help)\n", e.what());
    return 2;
  }
  if (const auto size = ParseWindowSize(windowSize)) std::tie(options.windowWidth, options.windowHeight) = *size;
  std::string scratch;  // a report without --data-dir plays from a fresh save and leaves the player's alone
  if (!options.report.empty()) {
    if (const auto range = ParseStageRange(reportStages)) options.reportStages = *range;
    options.headless = options.autoplay = true;
    options.stage = options.reportStages.first;
    if (options.dataDirectory.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "nozzle-dash-report-XXXXXX").string();
      if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "nozzle-dash: no temporary data folder for the report: %s\n", std::strerror(errno));
        return 2;
      }
      options.dataDirectory = scratch = pattern;
    }
  }
  const int code = RunGame(options, argv[0]);
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
  return code;
}
