// nozzle-dash: the command line. Everything else lives in Launcher.cpp.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "Launcher.h"

namespace {

// One short message instead of CLI11's range text.
CLI::Validator Positive(const char* what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string {
        try {
          size_t used = 0;
          const double value = std::stod(text, &used);
          if (used == text.size() && value > 0) return {};
        } catch (const std::exception&) {
        }
        return std::string("expected ") + what + ", got '" + text + "'";
      },
      "POSITIVE");
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  CLI::App app{"Nozzle Dash: run, swallow, shoot. A one-finger action game."};
  app.add_flag("--headless", options.headless, "Run without a window, GPU or sound card");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(Positive("a positive whole number"));
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(Positive("a positive number of seconds"));
  app.add_option("--seed", options.seed, "Seed for every random draw (same seed, same run)");
  app.add_option("--data-dir", options.dataDirectory, "Folder for saves and service state");
  app.add_option("--assets", options.assetsDirectory, "Folder of the game's assets")->check(CLI::ExistingDirectory);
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
  return RunGame(options, argv[0]);
}
