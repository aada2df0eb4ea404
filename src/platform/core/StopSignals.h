#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the game to stop rather than kill it: the
// frame loop ends after the frame it is in, a long start-up at its next step, and the final save,
// recording, report or video are still written and scratch folders removed.
namespace StopSignals {

// Installs the handlers; the first thing the program does, so no signal finds it half-written.
void Install();
// A stop signal has arrived.
bool Received();

}  // namespace StopSignals
