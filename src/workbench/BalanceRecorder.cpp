/*
 * Turns the running game scene into one balance record per stage number by comparing each frame
 * with the one before. Observe takes a new Stage instance as the start of an attempt, counts kills
 * and swallowed units from the differences, and lets the scene's state decide when an attempt or a
 * stage ends. The last record in _stages is the one written to, so an attempt must have begun
 * before current() is used. _settled closes a result until another Stage instance appears, and
 * _done ends the run.
 */
#include "workbench/BalanceRecorder.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "workbench/StallWatch.h"

#include "enemies/Enemy.h"
#include "game_common/Context.h"
#include "game_common/GlobalVar.h"
#include "game_common/IBullet.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GameState.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "player/Bag.h"
#include "player/Bomb.h"
#include "player/PlayerUnit.h"
#include "stage/Stage.h"

namespace {

using App::GameScene::Controllers::GameSceneController;
using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::GlobalVar;
using namespace App::GameScene::Controllers::States;

// Searches the enum's name table; a value the table lacks is counted under "?".
template <NamedEnum E>
std::string NameOf(E value) {
  for (const auto& [member, name] : EnumNames<E>::kNames) {
    if (member == value) return std::string(name);
  }
  return "?";
}

// A kind with no living enemy gets no entry, so readers of the map must take a missing kind as
// zero, as CountKills does.
std::map<std::string, int> AliveByKind(const App::GameScene::Entities::Stage& stage) {
  std::map<std::string, int> alive;
  for (const Enemy* enemy : stage.GetActiveEnemies()) {
    if (enemy && enemy->IsAlive()) ++alive[NameOf(enemy->Kind())];
  }
  return alive;
}

int Sum(const std::map<std::string, int>& counts) {
  int total = 0;
  for (const auto& [_, n] : counts) total += n;
  return total;
}

}  // namespace

bool BalanceRecorder::Observe() {
  if (_done) return false;
  ++_frame;
  const App::GameScene::Libs::Context* ctx = App::GameScene::Libs::Context::Instance();
  const Stage* stage = ctx ? ctx->Stage.get() : nullptr;
  PlayerUnit* player = ctx ? ctx->Player.get() : nullptr;
  const auto* scene = stage ? FindObjectOfType<GameSceneController>() : nullptr;
  // With no stage or controller in place the frame is still numbered but nothing is measured, and
  // true keeps the run going.
  if (!stage || !scene) return true;
  // Stages are told apart by instance, not by number, so a reload of the same stage is a new
  // attempt. This must come before the _settled check, since BeginAttempt is what clears that
  // flag.
  if (stage != _stage.get()) BeginAttempt(*stage);
  if (_settled) return true;
  if (player && player != _player.get()) WatchPlayer(*player);
  CountKills(*stage);
  if (player) CountSwallowed(*player);
  App::Libs::AbstractState* state = scene->CurrentState();
  // Both clocks run only in this state, so time on other screens does not count toward the limit.
  if (dynamic_cast<GameState*>(state)) {
    current().playSeconds += Time::deltaTime();
    _attemptSeconds += Time::deltaTime();
    if (_attemptSeconds > AttemptTimeoutSeconds) EndAttempt("time out", false);
  } else if (const auto* clear = dynamic_cast<ClearState*>(state); clear && clear->CurrentState() == ClearState::State::WaitTouch) {
    // The coin counter is not reset here, so the start value is taken off: 120 at the start and
    // 135 now gives 15.
    current().coins = GlobalVar::NumCoins - _coinsAtStart;
    FinishStage(true);
  } else if (dynamic_cast<GameOverState*>(state) && !_overSeen) {
    // Makes one death of a screen that can last many frames. The zone number is part of the cause,
    // so falls in zones 2 and 3 are tallied apart.
    _overSeen = true;
    EndAttempt("fall in zone " + std::to_string(stage->GetLatestActiveZoneNumber()), true);
  }
  return !_done;
}

void BalanceRecorder::BeginAttempt(const Stage& stage) {
  // Another attempt at the stage number last recorded joins that record, and enemiesTotal stays as
  // the first attempt found it. The empty test comes first because current() needs an element.
  if (_stages.empty() || current().stageNo != GlobalVar::StageNo) {
    StageBalance next;
    next.stageNo = GlobalVar::StageNo;
    next.enemiesTotal = AliveByKind(stage);
    _stages.push_back(std::move(next));
  }
  _stage = &stage;
  _player = nullptr;
  // A fresh baseline: with 5 alive left over from the old stage and 2 in the new one, CountKills
  // would report 3 kills that never happened.
  _alive = AliveByKind(stage);
  _bagAmount = 0;
  _coinsAtStart = GlobalVar::NumCoins;
  _attemptSeconds = 0.0;
  _overSeen = false;
  _settled = false;
  ++current().attempts;
  current().attemptFrames.push_back({_frame, _frame});
}

void BalanceRecorder::WatchPlayer(PlayerUnit& player) {
  _player = &player;
  // The handler holds this, so the recorder must outlive the player's shots. current() is looked
  // up at each shot, which therefore goes to the latest record.
  player.OnCreateBullet().Add([this](App::GameScene::Entities::IBullet* shot) {
    const bool bomb = dynamic_cast<App::GameScene::Entities::Bomb*>(shot) != nullptr;
    ++current().shotsByPower[bomb ? std::string("Bomb") : NameOf(shot->Power())];
  });
}

// Only a fall in a kind's count is a kill: 5 going to 3 adds 2, a kind now absent loses all it
// had, and a rise adds nothing.
void BalanceRecorder::CountKills(const Stage& stage) {
  const std::map<std::string, int> alive = AliveByKind(stage);
  for (const auto& [kind, before] : _alive) {
    const auto now = alive.find(kind);
    const int gone = before - (now == alive.end() ? 0 : now->second);
    if (gone > 0) current().enemiesKilled[kind] += gone;
  }
  _alive = alive;
}

void BalanceRecorder::CountSwallowed(const PlayerUnit& player) {
  const auto* bag = player.GetComponentInChildren<App::GameScene::Entities::Bag>();
  const int amount = bag ? bag->Amount() : 0;
  // Only rises count: amounts of 0, 3, 1, 2 give 3 + 1 = 4 units, as the drop to 1 becomes the new
  // level to measure from.
  if (amount > _bagAmount) current().unitsSwallowed += amount - _bagAmount;
  _bagAmount = amount;
}

void BalanceRecorder::EndAttempt(const std::string& cause, bool continued) {
  StageBalance& stage = current();
  stage.attemptFrames.back().second = _frame;
  ++stage.deaths[cause];
  Progress("attempt " + std::to_string(stage.attempts) + ": " + cause + " after " +
           std::to_string(static_cast<int>(_attemptSeconds)) + " s");
  if (stage.attempts >= _attempts) {
    FinishStage(false);
    return;
  }
  if (continued) {
    ++stage.continues;  // the bot presses CONTINUE; the game reloads the stage with the survivors
  } else {
    LoadStageAfresh(stage.stageNo);
    // Until the new stage appears _attemptSeconds is still over the limit, and without this flag
    // the next frame would count a second time-out.
    _settled = true;
  }
}

void BalanceRecorder::FinishStage(bool cleared) {
  StageBalance& stage = current();
  stage.attemptFrames.back().second = _frame;
  stage.cleared = cleared;
  // Keeps Observe from finishing the same stage again while the clear screen stays up.
  _settled = true;
  Progress(cleared ? "cleared on attempt " + std::to_string(stage.attempts) + " after " +
                         std::to_string(static_cast<int>(stage.playSeconds)) + " s of play"
                   : "not cleared in " + std::to_string(stage.attempts) + " attempts");
  if (stage.stageNo >= _lastStage) {
    _done = true;
  } else if (!cleared) {
    LoadStageAfresh(stage.stageNo + 1);
  }  // a cleared stage: the bot presses NEXT and the game loads the next one
}

void BalanceRecorder::Progress(const std::string& what) const {
  std::fprintf(stderr, "report: stage %d: %s\n", _stages.back().stageNo, what.c_str());
}

// Needs _done as well, so a run cut short with every stage so far cleared is not a success.
bool BalanceRecorder::AllCleared() const {
  if (_stages.empty()) return false;
  for (const StageBalance& stage : _stages) {
    if (!stage.cleared) return false;
  }
  return _done;
}

nlohmann::json BalanceRecorder::ToJson(uint64_t seed) const {
  nlohmann::json stages = nlohmann::json::array();
  for (const StageBalance& s : _stages) {
    nlohmann::json enemies = nlohmann::json::object();
    // Kills add up over all attempts while the total is from the first, so a stage loaded afresh
    // can show more killed than total.
    for (const auto& [kind, total] : s.enemiesTotal) {
      const auto killed = s.enemiesKilled.find(kind);
      enemies[kind] = {{"total", total}, {"killed", killed == s.enemiesKilled.end() ? 0 : killed->second}};
    }
    // timeToClear includes the play time of earlier failed attempts and is null when the stage was
    // not cleared; playSeconds is given either way.
    stages.push_back({{"stage", s.stageNo},
                      {"cleared", s.cleared},
                      {"attempts", s.attempts},
                      {"timeToClear", s.cleared ? nlohmann::json(s.playSeconds) : nlohmann::json(nullptr)},
                      {"playSeconds", s.playSeconds},
                      {"shots", {{"total", Sum(s.shotsByPower)}, {"byPower", s.shotsByPower}}},
                      {"unitsSwallowed", s.unitsSwallowed},
                      {"enemies", enemies},
                      {"coins", s.coins},
                      {"deaths", s.deaths},
                      {"continues", s.continues},
                      {"attemptFrames", s.attemptFrames}});
  }
  return {{"seed", seed}, {"attemptsAllowed", _attempts}, {"complete", _done}, {"stages", stages}};
}

std::string BalanceRecorder::Table() const {
  std::string table = "stage  cleared  attempts  time s  deaths  shots  units  coins  enemies killed/total\n";
  char line[160];
  for (const StageBalance& s : _stages) {
    std::snprintf(line, sizeof line, "%5d  %-7s  %8d  %6.1f  %6d  %5d  %5d  %5d  %d/%d\n", s.stageNo,
                  s.cleared ? "yes" : "NO", s.attempts, s.playSeconds, Sum(s.deaths), Sum(s.shotsByPower),
                  s.unitsSwallowed, s.coins, Sum(s.enemiesKilled), Sum(s.enemiesTotal));
    table += line;
  }
  return table;
}
