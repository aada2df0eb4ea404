/*
 * Keeps one run's input as a recording, or feeds a recording back and compares state hashes along
 * the way. Open fills the launch options and either starts a recording from them or loads one, and
 * Attach hooks the tape into the runtime and the input. From then on FrameTime begins a frame, the
 * two filters store or replace its samples, and Render hands a hash to Checkpoint at intervals.
 * They share _frame, which counts from 1, so a frame's entry sits at _frame - 1. Finish uses the
 * runtime that Attach stored, so Attach has to come first.
 */
#include "AttemptTape.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <variant>

#include "game_common/GlobalVar.h"
#include "game_flow/StateHash.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/prefs/AtomicFile.h"

namespace {

// The file's first bytes are checked before the rest is read, and the rest only up to the size
// its header allows, so a foreign or huge file is refused without being loaded.
std::optional<std::string> ReadChecked(const std::string& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "it cannot be read";
  std::string head(InputRecording::kPrefixBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the prefix leaves a shorter head, and ReadPrefix judges what there is.
  head.resize(static_cast<size_t>(in.gcount()));
  const auto prefix = InputRecording::ReadPrefix(head);
  if (const auto* problem = std::get_if<std::string>(&prefix)) return *problem;
  std::error_code code;
  const uintmax_t size = std::filesystem::file_size(file, code);
  if (code) return code.message();
  // Compared before the buffer grows, so the header's limit also bounds the memory taken below.
  if (size > std::get<InputRecording::Prefix>(prefix).maxBytes) return "damaged (larger than its frame count allows)";
  const size_t have = head.size();
  bytes = std::move(head);
  bytes.resize(static_cast<size_t>(size));
  // Nothing lies beyond the prefix already read.
  if (size <= have) return std::nullopt;
  in.read(bytes.data() + have, static_cast<std::streamsize>(size - have));
  // A file that shrank after its size was taken gives a short read, which is refused here.
  if (static_cast<uintmax_t>(in.gcount()) != size - have) return "it cannot be read";
  return std::nullopt;
}

std::optional<InputRecording> ReadRecording(const std::string& file, std::string& error) {
  std::string bytes;
  if (const auto problem = ReadChecked(file, bytes)) {
    error = "cannot replay " + file + ": " + *problem;
    return std::nullopt;
  }
  auto parsed = InputRecording::Parse(bytes);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    error = "cannot replay " + file + ": " + *problem;
    return std::nullopt;
  }
  InputRecording recording = std::get<InputRecording>(std::move(parsed));
  // The text must match exactly: a recording holds input and not outcomes, so changed game code
  // could turn the same input into another run.
  if (recording.version != NOZZLE_VERSION) {
    error = "cannot replay " + file + ": it was recorded by version " + recording.version + " and this is " +
            NOZZLE_VERSION + " (a replay runs only on the version that recorded it)";
    return std::nullopt;
  }
  return recording;
}

}  // namespace

std::unique_ptr<AttemptTape> AttemptTape::Open(LaunchOptions& options, std::string& error) {
  const bool replay = !options.replay.empty();
  std::optional<InputRecording> recording;
  // Read before the scratch folder is made, so a refused file costs no folder.
  if (replay && !(recording = ReadRecording(options.replay, error))) return nullptr;
  std::unique_ptr<ScratchFolder> data = ScratchFolder::Make("nozzle-dash-attempt", error);
  if (!data) return nullptr;
  // Replaces whatever data folder the options named, so the caller must pass these options on to
  // the launch after Open.
  options.dataDirectory = data->path().string();
  std::unique_ptr<AttemptTape> tape(
      new AttemptTape(replay ? Mode::Replay : Mode::Record, replay ? options.replay : options.record, std::move(data)));
  if (!replay) {
    tape->_recording.version = NOZZLE_VERSION;
    tape->_recording.seed = options.seed;
    // 0 stands for no stage asked for; the replay branch below turns it back into an empty option.
    tape->_recording.stage = options.stage.value_or(0);
    tape->_recording.scripted = options.autoplay;
    // A replay takes a positive reportAttempts as the sign of a report's run, so these are filled
    // in for a report alone.
    if (!options.report.empty()) {
      tape->_recording.reportLastStage = options.reportStages.second;
      tape->_recording.reportAttempts = options.reportAttempts;
    }
    return tape;
  }
  tape->_recording = std::move(*recording);
  const InputRecording& r = tape->_recording;
  options.seed = r.seed;
  options.stage = r.stage > 0 ? std::optional<int>(r.stage) : std::nullopt;
  options.windowWidth = r.screenWidth;
  options.windowHeight = r.screenHeight;
  // The recorded length becomes the frame limit, and clearing the time limit keeps --seconds from
  // ending the replay sooner.
  options.frames = static_cast<int64_t>(r.frames.size());
  options.seconds.reset();
  options.autoplay = r.scripted;
  if (r.reportAttempts > 0) {
    options.replayingReport = true;
    options.reportStages = {r.stage, r.reportLastStage};
    options.reportAttempts = r.reportAttempts;
  }
  return tape;
}

AttemptTape::AttemptTape(Mode mode, std::string file, std::unique_ptr<ScratchFolder> dataDirectory)
    : _mode(mode), _file(std::move(file)), _dataDirectory(std::move(dataDirectory)) {}

AttemptTape::~AttemptTape() = default;

void AttemptTape::Attach(Runtime& runtime) {
  _runtime = &runtime;
  runtime.AddSystem(*this);
  // The callback holds a bare pointer to this tape, as does the input filter, so Finish must clear
  // both before the tape is destroyed.
  runtime.SetFrameTimeFilter([this](int64_t given) { return FrameTime(given); });
  Input::SetFilter(this);
  if (_mode == Mode::Replay) Screen::SetSize(_recording.screenWidth, _recording.screenHeight);
}

// Begins a frame and returns its length in microseconds. On the third call _frame becomes 3 and a
// replay returns frames[2].micros; past the last recorded frame the given time passes through.
int64_t AttemptTape::FrameTime(int64_t given) {
  ++_frame;
  if (_mode == Mode::Replay) return _frame <= _recording.frames.size() ? _recording.frames[_frame - 1].micros : given;
  // The size is taken once, at the first frame; later changes of size are not kept.
  if (_recording.frames.empty()) {
    _recording.screenWidth = Screen::width();
    _recording.screenHeight = Screen::height();
  }
  // The clamp turns a length of 0 into 1 and cuts long ones to the limit. The clamped value is
  // also what the recorded run gets, so both runs advance by the same time.
  _recording.frames.push_back({std::clamp<int64_t>(given, 1, InputRecording::kMaxFrameMicros), PointerSample{}, ControlSample{}});
  return _recording.frames.back().micros;
}

PointerSample AttemptTape::Filter(const PointerSample& sampled) {
  // Before the first frame _frame - 1 would wrap around, and past the last one there is no entry,
  // so the live sample is used.
  if (_frame == 0 || _frame > _recording.frames.size()) return sampled;
  InputRecording::Frame& frame = _recording.frames[_frame - 1];
  // A second call within a frame overwrites the first while recording; a replay ignores the live
  // sample and returns the stored one.
  if (_mode == Mode::Record) frame.pointer = sampled;
  return frame.pointer;
}

// Same bounds and same store-or-replace rule as Filter, for the frame's control sample.
ControlSample AttemptTape::FilterControls(const ControlSample& sampled) {
  if (_frame == 0 || _frame > _recording.frames.size()) return sampled;
  InputRecording::Frame& frame = _recording.frames[_frame - 1];
  if (_mode == Mode::Record) frame.controls = sampled;
  return frame.controls;
}

void AttemptTape::Render() {
  // Hashes at frames 40, 80, 120 and so on. Frame 0 would pass the modulo test, so it is ruled out
  // by itself.
  if (_frame == 0 || _frame % kCheckpointFrames != 0 || _diverged) return;
  Checkpoint(App::Libs::StateHash::OfScene());
}

void AttemptTape::Checkpoint(uint64_t state) {
  std::printf("frame %u stage %d state %016llx\n", _frame, App::GameScene::Libs::GlobalVar::StageNo,
              static_cast<unsigned long long>(state));
  std::fflush(stdout);
  if (_mode == Mode::Record) {
    _recording.checkpoints.push_back({_frame, state});
    return;
  }
  const auto& expected = _recording.checkpoints;
  // Both lists run in frame order, so one index is enough. It moves on only after a match, which
  // lets Finish read it as the number of checkpoints met.
  if (_nextCheckpoint < expected.size() && expected[_nextCheckpoint].frame == _frame) {
    if (expected[_nextCheckpoint].state == state) {
      ++_nextCheckpoint;
      return;
    }
    std::fprintf(stderr, "nozzle-dash: the replay of %s diverged at frame %u: state %016llx, recorded %016llx\n",
                 _file.c_str(), _frame, static_cast<unsigned long long>(state),
                 static_cast<unsigned long long>(expected[_nextCheckpoint].state));
    // Stops further hashing and makes Finish return 1, whatever code the loop ends with.
    _diverged = true;
    _runtime->RequestQuit();
  }
}

int AttemptTape::Finish(int code) {
  Input::SetFilter(nullptr);
  _runtime->SetFrameTimeFilter(nullptr);
  _runtime->RemoveSystem(*this);
  if (_mode == Mode::Record) {
    const AtomicFile::Result written = AtomicFile::Write(_file, _recording.Serialize(), AtomicFile::Access::Umask);
    if (!written) {
      std::fprintf(stderr, "nozzle-dash: the recording was not saved: %s\n", written.error.c_str());
      // A failing code from the run is kept: 0 becomes 1, but 3 stays 3.
      return code == 0 ? 1 : code;
    }
    std::printf("Recorded %zu frames and %zu checkpoints to %s\n", _recording.frames.size(),
                _recording.checkpoints.size(), _file.c_str());
    return code;
  }
  // Checkpoint has already printed where the runs parted.
  if (_diverged) return 1;
  // A recording of 100 frames has checkpoints at 40 and 80; a replay that ends at frame 60 has met
  // 1 of 2 and fails here.
  if (_nextCheckpoint < _recording.checkpoints.size()) {
    std::fprintf(stderr, "nozzle-dash: the replay of %s stopped after %zu of %zu checkpoints\n", _file.c_str(),
                 _nextCheckpoint, _recording.checkpoints.size());
    return code == 0 ? 1 : code;
  }
  std::printf("Replay of %s matched all %zu checkpoints\n", _file.c_str(), _recording.checkpoints.size());
  return code;
}
