/*
 * Lets a BalanceRecorder observe a run after each frame, and a false from it ends the frames.
 * RunReport goes on to write the JSON file and print the table, while RunReplayedReport only plays
 * on under the same kind of observer.
 */
#include <cstdio>
#include <nlohmann/json.hpp>

#include "FrameLoops.h"
#include "platform/prefs/AtomicFile.h"
#include "workbench/BalanceRecorder.h"

int RunReport(const LaunchOptions& options, Runtime& runtime) {
  BalanceRecorder recorder(options.reportStages.second, options.reportAttempts);
  const int code = RunHeadless(options, runtime, [&recorder] { return recorder.Observe(); });
  if (code != 0) return code;
  const std::string text = recorder.ToJson(options.seed).dump(2) + "\n";
  if (const AtomicFile::Result written = AtomicFile::Write(options.report, text, AtomicFile::Access::Umask); !written) {
    std::fprintf(stderr, "nozzle-dash: the report cannot be written: %s\n", written.error.c_str());
    return 2;
  }
  std::printf("%s", recorder.Table().c_str());
  std::printf("report written to %s\n", options.report.c_str());
  // Exit code 1 means the report was written but not everything was cleared; 2 means it could not
  // be written.
  return recorder.AllCleared() ? 0 : 1;
}

int RunReplayedReport(const LaunchOptions& options, Runtime& runtime) {
  BalanceRecorder recorder(options.reportStages.second, options.reportAttempts);
  const auto observe = [&recorder] { return recorder.Observe(); };
  return options.headless ? RunHeadless(options, runtime, observe) : RunWindowed(options, runtime, observe);
}
