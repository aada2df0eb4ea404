#pragma once
// Watches the bot play a range of stages, one frame at a time, and keeps what the balance report
// shows per stage: cleared or not, attempts, play time to the clear, shots by power, units
// swallowed, enemies by kind, coins, deaths by cause and continues. It steers the run only where
// the game would not: after the last allowed attempt, or an attempt that outlasts its time, it
// loads the next stage (or the same one afresh).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Ref.h"

namespace App::GameScene::Entities {
class PlayerUnit;
class Stage;
}  // namespace App::GameScene::Entities

struct StageBalance {
  int stageNo = 0;
  bool cleared = false;
  int attempts = 0;
  int continues = 0;
  double playSeconds = 0.0;  // in play (the runner steerable), over every attempt
  std::map<std::string, int> shotsByPower;
  int unitsSwallowed = 0;
  std::map<std::string, int> enemiesTotal;  // of the layout, by kind
  std::map<std::string, int> enemiesKilled;  // over every attempt, by kind
  int coins = 0;                             // picked up in the attempt that cleared
  std::map<std::string, int> deaths;         // by cause: "fall in zone N", "time out"
  // Per attempt, its first and last frame counted from the start of the run, so an attempt can be
  // found in the run's recording.
  std::vector<std::pair<int64_t, int64_t>> attemptFrames;
};

class BalanceRecorder {
 public:
  static constexpr double AttemptTimeoutSeconds = 240.0;

  // Plays on until `lastStage` is settled, allowing each stage `attempts` attempts.
  BalanceRecorder(int lastStage, int attempts) : _lastStage(lastStage), _attempts(attempts) {}

  // Call once after every frame; false once the last stage is settled.
  bool Observe();
  const std::vector<StageBalance>& stages() const { return _stages; }
  bool AllCleared() const;
  nlohmann::json ToJson(uint64_t seed) const;
  // The short table for the terminal.
  std::string Table() const;

 private:
  using PlayerUnit = App::GameScene::Entities::PlayerUnit;
  using Stage = App::GameScene::Entities::Stage;

  void BeginAttempt(const Stage& stage);
  void WatchPlayer(PlayerUnit& player);
  void CountKills(const Stage& stage);
  void CountSwallowed(const PlayerUnit& player);
  // A death or a time-out: the stage goes on while attempts remain.
  void EndAttempt(const std::string& cause, bool continued);
  void FinishStage(bool cleared);
  void Progress(const std::string& what) const;
  StageBalance& current() { return _stages.back(); }

  int _lastStage;
  int _attempts;
  std::vector<StageBalance> _stages;
  bool _done = false;
  bool _settled = false;  // the current stage's result is in; waiting for the next stage to load
  Ref<const Stage> _stage;
  Ref<PlayerUnit> _player;
  std::map<std::string, int> _alive;  // enemies alive by kind, last frame
  int _bagAmount = 0;
  int _coinsAtStart = 0;
  double _attemptSeconds = 0.0;
  bool _overSeen = false;  // the current game-over screen is counted
  int64_t _frame = 0;      // frames observed
};
