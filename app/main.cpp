// nozzle-dash: the command line. Everything else lives in Launcher.cpp.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "AttemptTape.h"
#include "Launcher.h"
#include "OptionValues.h"
#include "ScratchFolder.h"
#include "game_common/ConstValue.h"
#include "platform/core/StopSignals.h"
#include "platform/prefs/AtomicFile.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr std::uint64_t kMaxFrames = 2147483647;
constexpr double kMaxSeconds = 1e7;  // about 115 days of game time
constexpr double kDefaultCaptureSeconds = 10.0;

// One short message instead of CLI11's range text; the value has to be plain decimal digits. The
// text is handed on rewritten without leading zeros, as CLI11 would read "010" as octal.
CLI::Validator Whole(const char* what, std::uint64_t lowest, std::uint64_t highest) {
  // CLI11 takes an empty return as acceptance and anything else as the error message. Because the
  // lambda rewrites the text, this validator has to be attached with transform(); check() would
  // run it on a copy and the cleaned digits would be lost. Only the pointer `what` is kept, so it
  // must stay valid until parsing is over; the callers pass string literals.
  return CLI::Validator(
      [what, lowest, highest](std::string& text) -> std::string {
        const auto value = OptionValues::ParseWhole(text, lowest, highest);
        if (!value) return std::string("expected ") + what + ", got '" + text + "'";
        text = std::to_string(*value);
        return {};
      },
      "N");
}

CLI::Validator Decimal(const char* what, bool allowZero) {
  return CLI::Validator(
      [what, allowZero](std::string& text) -> std::string {
        // The lower bound of 0 lets zero through ParseDecimal, so zero is decided on the next
        // line: "0" passes for --at, which allows it, and fails for --seconds. The text is left as
        // it is, so check() is enough.
        const auto value = OptionValues::ParseDecimal(text, 0.0, kMaxSeconds);
        if (value && (*value > 0 || allowZero)) return {};
        return std::string("expected ") + what + ", got '" + text + "'";
      },
      allowZero ? "NON-NEGATIVE" : "POSITIVE");
}

CLI::Validator NonEmpty(const char* what, const char* name) {
  return CLI::Validator(
      [what](std::string& text) -> std::string { return text.empty() ? std::string("expected ") + what + ", got ''" : ""; },
      name);
}

CLI::Validator SceneName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (OptionValues::IsSceneName(text)) return {};
        return "expected a scene name of letters, digits and underscores, got '" + text + "'";
      },
      "NAME");
}

// "540x960" -> (540, 960), each side within the accepted range.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  // Splits at the first lower-case x, so "540X960" has no split point and is refused, and
  // "540x960x2" leaves "960x2" as a height that is not a plain number. Empty text gives nullopt
  // too, which main relies on when --window is absent.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = OptionValues::ParseWhole(std::string_view(text).substr(0, x), kMinWindowSide, kMaxWindowSide);
  const auto height = OptionValues::ParseWhole(std::string_view(text).substr(x + 1), kMinWindowSide, kMaxWindowSide);
  if (!width || !height) return std::nullopt;
  return std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
}

CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Only tests the text; main parses it again after the command line is read, because the
        // option itself is stored as a string.
        if (ParseWindowSize(text)) return {};
        return "expected WIDTHxHEIGHT with each side " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + " pixels (e.g. 540x960), got '" + text + "'";
      },
      "WxH");
}

// A file name ending in `extension` (".png"), in any case.
CLI::Validator FileNameEnding(const std::string& extension) {
  return CLI::Validator(
      [extension](std::string& text) -> std::string {
        // The size test comes first because the subtraction would wrap around for a text shorter
        // than the extension. It also demands a name before the dot: ".png" is refused, "shot.PNG"
        // passes. Only the text is lower-cased, so `extension` itself has to be given in lower
        // case.
        const bool fits = text.size() > extension.size() &&
                          CLI::detail::to_lower(text.substr(text.size() - extension.size())) == extension;
        return fits ? std::string() : "expected a file name ending in " + extension + ", got '" + text + "'";
      },
      "FILE" + extension);
}

bool IsPlayableStage(int stage) {
  using App::Libs::ConstValue;
  return (stage >= 1 && stage <= ConstValue::MaxStageNo) || stage == ConstValue::DebugStage;
}

// A stage the game can play: 1 to the last stage, or the debug stage.
CLI::Validator StageNumber() {
  using App::Libs::ConstValue;
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The parse bound alone would admit the gap between the last stage and the debug stage:
        // 5000 parses, but IsPlayableStage turns it down. The bound also keeps the value small
        // enough for the cast to int.
        const auto stage = OptionValues::ParseWhole(text, 1, ConstValue::DebugStage);
        if (stage && IsPlayableStage(static_cast<int>(*stage))) {
          text = std::to_string(*stage);  // not octal, as for Whole
          return {};
        }
        return "expected a stage number 1 to " + std::to_string(ConstValue::MaxStageNo) + " or " +
               std::to_string(ConstValue::DebugStage) + ", got '" + text + "'";
      },
      "N");
}

// "3-7" -> (3, 7); "9999" -> (9999, 9999).
std::optional<std::pair<int, int>> ParseStageRange(const std::string& text) {
  // Without a dash, find gives npos and substr(0, npos) is the whole text, so a single number
  // serves as both ends. With two dashes, as in "1-2-3", the second part is "2-3" and fails to
  // parse.
  const std::size_t dash = text.find('-');
  const auto first = OptionValues::ParseWhole(std::string_view(text).substr(0, dash), 1, App::Libs::ConstValue::DebugStage);
  const auto last = dash == std::string::npos
                        ? first
                        : OptionValues::ParseWhole(std::string_view(text).substr(dash + 1), 1, App::Libs::ConstValue::DebugStage);
  if (!first || !last) return std::nullopt;
  const int from = static_cast<int>(*first), to = static_cast<int>(*last);
  // The two ends may be equal, so "12-12" is a range of one stage, while "7-3" is refused.
  if (!IsPlayableStage(from) || !IsPlayableStage(to) || from > to) return std::nullopt;
  return std::make_pair(from, to);
}

CLI::Validator StageRange() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseStageRange(text)) return {};
        return "expected stages A-B (each 1 to 1000 or 9999, A not above B), got '" + text + "'";
      },
      "A-B");
}

// The files a run writes at its end, checked before the run so a report does not play every
// stage to find its folder unwritable. Says what is wrong with the first that cannot be written.
std::optional<std::string> UnwritableOutput(const LaunchOptions& options) {
  for (const std::string* output : {&options.report, &options.record, &options.audioOut, &options.screenshot, &options.frameTimes}) {
    if (output->empty()) continue;
    if (const AtomicFile::Result check = AtomicFile::CheckWritable(*output); !check) return check.error;
  }
  return std::nullopt;
}

}  // namespace

// Reads the command line into options, settles what one option implies for others, opens the
// folder and the tape that the run needs, and hands all of it to RunGame, whose result is the exit
// status. Help ends with 0; a bad command line, an unwritable output, or a folder or tape that
// cannot be opened ends with 2 before the game starts.
int main(int argc, char** argv) {
  StopSignals::Install();
  LaunchOptions options;
  std::string windowSize;
  CLI::App app{"Nozzle Dash: run, swallow, shoot. A one-finger action game."};
  // The returned pointers are kept because later options name them in excludes() and needs(), so
  // an option has to be added before the ones that refer to it.
  auto* headless = app.add_flag("--headless", options.headless, "Run without a window, GPU or sound card");
  auto* frames = app.add_option("--frames", options.frames, "Stop after N frames")->transform(Whole("a whole number of frames from 1 to 2147483647", 1, kMaxFrames));
  auto* seconds = app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
                      ->check(Decimal("a number of seconds above 0 and up to 10000000, e.g. 30 or 2.5", false));
  auto* autoplay = app.add_flag("--autoplay", options.autoplay, "Let the built-in bot play (in a window its pointer replaces the mouse)");
  auto* stage = app.add_option("--stage", options.stage, "Start at stage N (1 to 1000, or 9999 for the debug stage) instead of the saved one")
      ->transform(StageNumber());
  auto* seed = app.add_option("--seed", options.seed, "Seed for every random draw (same seed, same run)")
      ->transform(Whole("a whole number from 0 to 18446744073709551615", 0, UINT64_MAX));
  auto* dataDir = app.add_option("--data-dir", options.dataDirectory, "Folder for saves and service state")->check(NonEmpty("a folder", "DIR"));
  app.add_option("--assets", options.assetsDirectory, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  app.add_option("--scene", options.scene, "Start this scene instead of BootScene")->check(SceneName());
  app.add_option("--window", windowSize, "Window size in pixels (default 540x960)")->check(WindowSize());
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  // CLI11 applies excludes() in both directions, so it is enough to state each pair once, on the
  // option added later.
  auto* screenshot = app.add_option("--screenshot", options.screenshot, "Write the frame at --at S to FILE.png and exit")
                         ->check(FileNameEnding(".png"))
                         ->excludes(headless, frames, seconds);
  app.add_option("--at", options.screenshotAt, "Game time of the --screenshot frame in seconds (default 0: the first)")
      ->check(Decimal("a number of seconds from 0 to 10000000, e.g. 0 or 2.5", true))
      ->needs(screenshot);
  std::string reportStages;
  auto* report = app.add_option("--report", options.report,
                                "Let the bot play --stages headless and write the balance report to FILE.json")
                     ->check(FileNameEnding(".json"))
                     ->excludes(screenshot);
  app.add_option("--stages", reportStages, "Stages of the --report, A-B (default 1-20)")->check(StageRange())->needs(report);
  app.add_option("--attempts", options.reportAttempts, "Attempts per stage in the --report (default 3)")
      ->transform(Whole("a whole number of attempts from 1 to 100", 1, 100))
      ->needs(report);
  auto* capture = app.add_option("--capture", options.capture,
                 "Draw --seconds S (default 10) of 1/40 s frames offscreen and write them with the sound to FILE.mp4")
      ->check(FileNameEnding(".mp4"))
      ->excludes(screenshot, report, headless);
  app.add_option("--audio-out", options.audioOut, "Write what a --headless run played to FILE.wav (mono, 22.05 kHz)")
      ->check(FileNameEnding(".wav"))
      ->needs(headless);
  auto* map = app.add_option("--map", options.map, "Draw layout N from above into --out FILE.png and exit")
                  ->transform(Whole("a layout number from 1 to 1000000", 1, 1000000))
                  ->excludes(screenshot, report);
  app.add_option("--out", options.mapOut, "The picture of --map")->check(FileNameEnding(".png"))->needs(map);
  // needs() works one way, so the pair is tied twice: --out needs --map above, and --map needs
  // --out here. This line looks --out up by name and therefore has to follow its add_option.
  map->needs("--out");
  app.add_option("--frame-times", options.frameTimes,
                 "Write the update and draw times of the frames in play (ms) to FILE.json at the end (the frame budgets)")
      ->check(FileNameEnding(".json"))
      ->excludes(screenshot, report, capture, map);
  app.add_flag("--check-assets", options.checkAssets,
               "Load every asset and list every problem with its file and JSON path; exit 1 if any");
  app.add_flag("--list-types", options.listTypes,
               "Print every component and data-asset type with its fields, their types and defaults, and which "
               "a file must give (docs/components.md is this print)");
  app.add_flag("--verbose", options.verbose, "Also log debug detail");
  std::string language;
  app.add_option("--lang", language, "Show the texts in this language for this run: ja or en (default: the one chosen "
                                     "on the options page, else LANG's)")
      ->check(CLI::IsMember({"ja", "en"}));
  auto* record = app.add_option("--record", options.record, "Record the run's input and state hashes to FILE")
                     ->check(NonEmpty("a file name", "FILE"))
                     ->excludes(screenshot, dataDir);
  app.add_option("--replay", options.replay, "Play a recorded run back and check its state hashes")
      ->check(NonEmpty("a recording's file name", "FILE"))
      ->excludes(record, screenshot, dataDir, seed, stage, autoplay, frames, seconds, report);
  try {
    // CallForHelp derives from ParseError, so its handler must stand first; otherwise --help would
    // be reported as an error with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "nozzle-dash: %s (see --help)\n", e.what());
    return 2;
  }
  if (const auto problem = UnwritableOutput(options)) {
    std::fprintf(stderr, "nozzle-dash: %s\n", problem->c_str());
    return 2;
  }
  // Without --window the text is empty, nothing is assigned, and LaunchOptions keeps its own size.
  if (const auto size = ParseWindowSize(windowSize)) std::tie(options.windowWidth, options.windowHeight) = *size;
  if (!language.empty()) options.language = language;
  // A capture needs an end. With neither --frames nor --seconds it gets 10 seconds, which is 400
  // frames of 1/40 s; if either was given, that one stands.
  if (!options.capture.empty() && !options.frames && !options.seconds) options.seconds = kDefaultCaptureSeconds;
  std::unique_ptr<ScratchFolder> scratch;  // a report without --data-dir plays from a fresh save and leaves the player's alone
  if (!options.report.empty()) {
    // Without --stages the text is empty and the range already in LaunchOptions stays. The start
    // stage is taken from the range afterwards, so --stages 3-7 starts at 3 even if --stage said
    // otherwise.
    if (const auto range = ParseStageRange(reportStages)) options.reportStages = *range;
    options.headless = options.autoplay = true;
    options.stage = options.reportStages.first;
    if (options.dataDirectory.empty() && options.record.empty()) {  // a recording brings a fresh folder of its own
      std::string error;
      // A null result means failure, with the reason in error. scratch is declared outside this
      // block so that it lives until main returns; declared in here, it would be destroyed before
      // RunGame is called.
      if (!(scratch = ScratchFolder::Make("nozzle-dash-report", error))) {
        std::fprintf(stderr, "nozzle-dash: the report cannot start: %s\n", error.c_str());
        return 2;
      }
      options.dataDirectory = scratch->path().string();
    }
  }
  std::unique_ptr<AttemptTape> tape;
  if (!options.record.empty() || !options.replay.empty()) {
    std::string error;
    // Opened only after the report's settings are in place, as Open is given the options. --record
    // and --replay exclude each other, so one tape is enough; with neither, tape stays null and
    // RunGame is given that null.
    if (!(tape = AttemptTape::Open(options, error))) {
      std::fprintf(stderr, "nozzle-dash: %s\n", error.c_str());
      return 2;
    }
  }
  return RunGame(options, argv[0], std::move(tape));  // the scratch folders go after the run
}
