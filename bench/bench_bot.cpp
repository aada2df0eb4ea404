// The headless bot's speed: the built-in bot plays from stage 1 on, headless as `--headless
// --autoplay` runs (nothing drawn, frames of exactly 1/40 s), and the counter `x_real_time` is game
// seconds per wall second over a run of several stages.
#include <benchmark/benchmark.h>

#include <chrono>

#include "workbench/BotFinger.h"
#include "game_flow/GameSceneFixture.h"
#include "game_common/GlobalVar.h"

namespace {

using App::GameScene::Libs::GlobalVar;

constexpr float kGameSeconds = 300.0f;  // stage 1 on to about stage 10

void BotPlaysHeadless(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int stagesReached = 0;
  for (auto _ : state) {
    GlobalVar::LivingEnemies.reset();
    GlobalVar::StageNo = 1;
    GameSceneFixture game(NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Dropped);
    BotFinger finger;
    if (!game.Play(1)) {
      state.SkipWithError("stage 1 did not load");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    game.test.RunSeconds(kGameSeconds);
    const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(played);  // the play alone: loading and teardown are not timed
    wallSeconds += played;
    gameSeconds += kGameSeconds;
    stagesReached = GlobalVar::StageNo;
  }
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
  state.counters["stage_reached"] = stagesReached;
}
BENCHMARK(BotPlaysHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
