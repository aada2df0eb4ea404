// A run played with a pad is recorded by --record's own machinery, in this process (a virtual
// player stands in for the pad), and the game replays the file headless to the same state hashes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>

#include <sys/wait.h>
#include <unistd.h>

#include "AttemptTape.h"
#include "Launcher.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GameState.h"
#include "game_flow/PrepareState.h"
#include "platform/core/Objects.h"
#include "platform/input/Controls.h"
#include "platform/input/InputRecording.h"

namespace {

using App::GameScene::Controllers::GameSceneController;
using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Controllers::States::GameOverState;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;

// Presses A to start, holds it with the stick up the screen (weaving a little) and lets go every
// three seconds to fire; presses A for NEXT, or for CONTINUE after a fall.
class PadPlayer final : public ControlSource {
 public:
  ControlSample Sample() override {
    ++_frame;
    ControlSample c;
    c.device = InputDevice::Pad;
    const GameSceneController* controller = FindObjectOfType<GameSceneController>();
    const auto* state = controller ? controller->CurrentState() : nullptr;
    const bool waitingForTouch = dynamic_cast<const PrepareState*>(state) || dynamic_cast<const GameOverState*>(state) ||
                                 (dynamic_cast<const ClearState*>(state) &&
                                  static_cast<const ClearState*>(state)->CurrentState() == ClearState::State::WaitTouch);
    if (waitingForTouch && _frame % 20 == 0) c.pressed = ControlSample::Confirm;
    if (dynamic_cast<const GameState*>(state)) {
      c.hold = _frame % 120 < 100;
      c.steer = {0.1f * std::sin(static_cast<float>(_frame) * 0.03f), 1.0f};
    }
    return c;
  }

 private:
  int _frame = 0;
};

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    out += "exit " + std::to_string(WEXITSTATUS(pclose(pipe)));
  }
  return out;
}

TEST(PadRecordingTest, ARunPlayedWithAPadReplaysToTheSameHashes) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("pad-run-" + std::to_string(getpid()) + ".rec");
  PadPlayer pad;
  LaunchOptions options;
  options.headless = true;
  options.stage = 4;
  options.seed = 7;
  options.seconds = 40;
  options.assetsDirectory = NOZZLE_ASSETS_DIR;
  options.record = file.string();
  options.controls = &pad;
  std::string error;
  std::unique_ptr<AttemptTape> tape = AttemptTape::Open(options, error);
  ASSERT_TRUE(tape) << error;
  ASSERT_EQ(RunGame(options, NOZZLE_GAME_BINARY, std::move(tape)), 0);  // the launch writes the file as it ends

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto parsed = InputRecording::Parse(bytes);
  ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<std::string>(parsed);
  const InputRecording& recording = std::get<InputRecording>(parsed);
  int heldFrames = 0;
  for (const InputRecording::Frame& f : recording.frames) heldFrames += f.controls.hold ? 1 : 0;
  EXPECT_GT(heldFrames, 400) << "the pad held A through most of the play";
  EXPECT_GE(recording.checkpoints.size(), 39u);

  const std::string replay = RunCommand(std::string(NOZZLE_GAME_BINARY) + " --headless --replay " + file.string() + " 2>&1");
  EXPECT_NE(replay.find("matched all " + std::to_string(recording.checkpoints.size()) + " checkpoints"), std::string::npos)
      << replay.substr(replay.size() > 2000 ? replay.size() - 2000 : 0);
  EXPECT_NE(replay.find("stage 5"), std::string::npos) << "the pad cleared the stage and pressed NEXT";
  EXPECT_EQ(replay.substr(replay.rfind("exit ")), "exit 0");
  std::filesystem::remove(file);
}

}  // namespace
