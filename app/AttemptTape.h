#pragma once
// --record FILE and --replay FILE. A recording keeps what a run's outcome depends on: the build's
// version, the seed, the start stage, the screen size, and per frame its length, the pointer
// sample and the keyboard and pads; every 40 frames it prints and keeps a hash of the game's state. A replay feeds the
// frames back (headless or in the window) and checks each hash against the recorded one. A run
// the bot played is replayed with the bot looking around as it did, its pointer replaced.
// Both start from a fresh data folder of their own, so no saved progress can tell them apart.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "LaunchOptions.h"
#include "ScratchFolder.h"
#include "platform/core/RuntimeSystem.h"
#include "platform/input/InputRecording.h"
#include "platform/input/Pointer.h"

class Runtime;

class AttemptTape final : public RuntimeSystem, public PointerFilter {
 public:
  static constexpr uint32_t kCheckpointFrames = 40;

  // Sets the launch up for the recording or replay the options ask for: a replay's seed, stage,
  // window size and frame count come from its file. Null, with the reason in `error`, when the file
  // cannot be replayed (missing, damaged, from another version) or no data folder can be made.
  static std::unique_ptr<AttemptTape> Open(LaunchOptions& options, std::string& error);
  ~AttemptTape() override;  // removes the fresh data folder (ScratchFolder)
  AttemptTape(const AttemptTape&) = delete;
  AttemptTape& operator=(const AttemptTape&) = delete;

  // Takes over the runtime's frame times and the pointer; call before the first scene loads.
  void Attach(Runtime& runtime);
  // Lets go of the runtime and writes the recording, or says how the replay went; the launch's
  // exit code.
  int Finish(int code);

  void Render() override;
  PointerSample Filter(const PointerSample& sampled) override;
  ControlSample FilterControls(const ControlSample& sampled) override;

 private:
  enum class Mode { Record, Replay };
  AttemptTape(Mode mode, std::string file, std::unique_ptr<ScratchFolder> dataDirectory);
  int64_t FrameTime(int64_t given);
  void Checkpoint(uint64_t state);

  Mode _mode;
  std::string _file;
  std::unique_ptr<ScratchFolder> _dataDirectory;
  InputRecording _recording;
  Runtime* _runtime = nullptr;
  uint32_t _frame = 0;          // frames begun
  size_t _nextCheckpoint = 0;   // replay: the recorded checkpoint to meet next
  bool _diverged = false;
};
