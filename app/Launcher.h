#pragma once
// Sets up the runtime for a launch and runs frames until the launch's limit, a quit request or
// an interrupt. Returns the process exit code.
#include <memory>

#include "LaunchOptions.h"

class AttemptTape;

// With a tape, the run is recorded or replayed through it.
int RunGame(const LaunchOptions& options, const char* executablePath, std::unique_ptr<AttemptTape> tape = nullptr);
