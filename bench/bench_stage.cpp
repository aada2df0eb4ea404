// The cost of a stage: loading and initialising the largest layout, and one frame of it in play
// with the finger held (player steering, zones' dispatchers, agents, physics, HUD).
#include <benchmark/benchmark.h>

#include "game_flow/GameSceneFixture.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GlobalVar.h"

namespace {

constexpr int kLargestLayoutStage = 4;  // Confs/StageOrderA entry 3: layout 4, sixteen enemies

void LoadAndInitialiseStage(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  int frames = 0;
  for (auto _ : state) {
    App::GameScene::Controllers::GameSceneController::LoadScene(kLargestLayoutStage);
    game.test.RunFrames(1);
    for (frames = 1; !game.stage(); ++frames) game.test.RunFrames(1);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(LoadAndInitialiseStage)->Unit(benchmark::kMillisecond);

void FrameOfPlay(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  if (!game.Play(kLargestLayoutStage) || !game.TouchToStart()) {
    state.SkipWithError("the stage did not reach play");
    return;
  }
  game.test.PointerDown({270, 300});
  game.test.RunFrames(2);
  game.test.PointerMove({270, 400});  // forward at full strength
  for (auto _ : state) {
    game.test.RunFrames(1);
    if (!game.player()->IsAlive() || game.player()->IsInGoal()) {
      state.PauseTiming();
      App::GameScene::Libs::GlobalVar::LivingEnemies.reset();
      game.Play(kLargestLayoutStage);
      game.TouchToStart();
      game.test.PointerDown({270, 300});
      game.test.RunFrames(2);
      game.test.PointerMove({270, 400});
      state.ResumeTiming();
    }
  }
}
BENCHMARK(FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
