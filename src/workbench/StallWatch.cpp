/*
 * Watches a bot's attempt by comparing each frame with a stored mark of the last progress.
 * Progress replaces the mark and zeroes the still time; otherwise the time adds up until the stall
 * is reported, counted and the stage loaded again. While the stage, controller or player is
 * absent, the clock is held at zero.
 */
#include "workbench/StallWatch.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "enemies/Enemy.h"
#include "game_common/Context.h"
#include "game_common/GlobalVar.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GameState.h"
#include "game_flow/PrepareState.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "player/PlayerUnit.h"
#include "stage/Stage.h"
#include "workbench/AutoplayBot.h"

namespace {

using App::GameScene::Controllers::GameSceneController;
using App::GameScene::Libs::GlobalVar;
using namespace App::GameScene::Controllers::States;

int EnemiesAlive(const App::GameScene::Entities::Stage& stage) {
  int alive = 0;
  for (const App::GameScene::Entities::Enemy* enemy : stage.GetActiveEnemies()) {
    if (enemy && enemy->IsAlive()) ++alive;
  }
  return alive;
}

// A null state fails each cast and ends at the last answer.
const char* ScreenOf(const App::Libs::AbstractState* state) {
  if (dynamic_cast<const GameState*>(state)) return "in play";
  if (dynamic_cast<const PrepareState*>(state)) return "before the first touch";
  if (dynamic_cast<const ClearState*>(state)) return "on the clear screen";
  if (dynamic_cast<const GameOverState*>(state)) return "on the game-over screen";
  return "between screens";
}

}  // namespace

void LoadStageAfresh(int stageNo) {
  // Cleared ahead of the load, so the new attempt does not take over the survivors.
  GlobalVar::LivingEnemies.reset();
  GameSceneController::LoadScene(stageNo);
}

bool StallWatch::Observe() {
  const App::GameScene::Libs::Context* ctx = App::GameScene::Libs::Context::Instance();
  const Stage* stage = ctx ? ctx->Stage.get() : nullptr;
  // The goal is looked up once per stage; a stage without one is measured to its own position.
  if (stage && stage != _stage.get()) {
    _stage = stage;
    _goal = AutoplayBot::GoalOf(*stage).value_or(stage->transform().position());
  }
  if (!_scene || !stage) _scene = FindObjectOfType<GameSceneController>();
  const App::GameScene::Entities::PlayerUnit* player = ctx ? ctx->Player.get() : nullptr;
  if (!stage || !_scene || !player) {
    _still = 0.0f;  // a scene loading is no attempt yet
    return true;
  }
  const glm::vec3 where = player->transform().position();
  const Mark now{stage, _scene->CurrentState(), EnemiesAlive(*stage), stage->GetLatestActiveZoneNumber(),
                 glm::length(glm::vec2(where.x - _goal.x, where.z - _goal.z))};
  if (Progressed(now)) {
    _mark = now;
    _still = 0.0f;
    return true;
  }
  _still += Time::unscaledDeltaTime();
  if (_still >= StallSeconds) {
    Report(*stage, where);
    ++_stalls;
    _still = 0.0f;
    LoadStageAfresh(GlobalVar::StageNo);
  }
  return true;
}

// The mark stays put through small gains, so they add up: from a mark at 20 m, 19.5 is no progress
// but 18.9 is. Pacing back and forth within the metre therefore still counts as a stall.
bool StallWatch::Progressed(const Mark& now) const {
  return now.stage != _mark.stage || now.state != _mark.state || now.enemiesAlive != _mark.enemiesAlive ||
         now.zone != _mark.zone || now.goalDistance < _mark.goalDistance - NearerMeters;
}

// Must run before the reload, since it inspects the state held in the mark. Position is the
// current one, but the distance is that of the last progress.
void StallWatch::Report(const Stage& stage, glm::vec3 where) const {
  // Adding zero turns a negative zero positive: -0.04 rounds to -0.0 and prints as 0.0.
  const auto tenths = [](float metres) { return std::round(metres * 10.0f) / 10.0f + 0.0f; };  // never "-0.0"
  std::fprintf(stderr,
               "autoplay: stuck on stage %d %s at x %.1f z %.1f, %d m from the goal, in zone %d of %d with %d "
               "enemies left: no progress for %.0f s; the stage starts afresh\n",
               GlobalVar::StageNo, ScreenOf(_mark.state), tenths(where.x), tenths(where.z), static_cast<int>(_mark.goalDistance),
               _mark.zone, stage.NumZones(), _mark.enemiesAlive, StallSeconds);
}
