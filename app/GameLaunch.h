#pragma once
// One launch of the game from its checks to its last save: Prepare sets the runtime up (or ends
// the launch at once with an exit code), the caller runs the frames, Finish writes what is left
// and gives the exit code. Kept on the heap, with all it needs: in the browser the frames run from
// its callbacks after the call that launched them has unwound, its locals destroyed.
#include <memory>
#include <optional>

#include "DataFolderLock.h"
#include "LaunchOptions.h"

class AttemptTape;
class Runtime;

class GameLaunch {
 public:
  // With a tape, the run is recorded or replayed through it; the launch keeps it to the end.
  GameLaunch(const LaunchOptions& options, std::unique_ptr<AttemptTape> tape);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // Checks the data folder, the assets and the scene, opens the saves and runs what needs no
  // frames (the asset check, a map); an exit code when the launch ends there.
  std::optional<int> Prepare(const char* executablePath);
  // The options with the assets folder resolved; valid after Prepare.
  const LaunchOptions& launch() const { return _launch; }
  Runtime& runtime() { return *_runtime; }
  // After the last frame: the fatal error reported, the tape's verdict, the saves written.
  int Finish(int code);

 private:
  LaunchOptions _options;
  LaunchOptions _launch;
  std::unique_ptr<AttemptTape> _tape;
  std::unique_ptr<Runtime> _runtime;
  std::optional<DataFolderLock> _lock;  // held while the game runs (DataFolderLock.h)
};
