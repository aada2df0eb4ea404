// The cost of a stage: loading and initialising a layout (4, the boss course 10 and the largest, the
// boss course 20), and one frame of the largest in play with the finger held (player steering,
// zones' dispatchers, agents, physics, HUD).
#include <benchmark/benchmark.h>

#include "game_flow/GameSceneFixture.h"
#include "game_flow/GameSceneController.h"
#include "game_common/GlobalVar.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/core/Routine.h"
#include "platform/testing/TestRuntime.h"
#include "platform/core/Runtime.h"
#include "stage/Stage.h"
#include "stage/StageZone.h"

namespace {

constexpr int kLargestLayoutStage = 20;  // Confs/StageOrderA entry 19: layout 20, 34 enemies in six zones

void LoadAndInitialiseStage(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  const int stageNo = static_cast<int>(state.range(0));
  int frames = 0;
  for (auto _ : state) {
    App::GameScene::Controllers::GameSceneController::LoadScene(stageNo);
    game.test.RunFrames(1);
    for (frames = 1; !game.stage(); ++frames) game.test.RunFrames(1);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(LoadAndInitialiseStage)->Arg(4)->Arg(10)->Arg(kLargestLayoutStage)->Unit(benchmark::kMillisecond);

// The layout alone: read from its file, instantiated, and Stage::Initialize run to its end (the
// navigation mesh built, every zone ready), without the rest of the game scene.
void LoadAndInitialiseLayout(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  TestRuntime test{NOZZLE_ASSETS_DIR};
  const std::string path = "Prefabs/Stages/Stage" + std::to_string(state.range(0));
  for (auto _ : state) {
    Resources::UnloadAll();
    const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
    GameObject* layout = prefab ? Instantiate(*prefab) : nullptr;
    auto* stage = layout ? layout->GetComponent<App::GameScene::Entities::Stage>() : nullptr;
    if (!stage) {
      state.SkipWithError("the layout does not load");
      return;
    }
    bool ready = false;
    stage->StartRoutine([](App::GameScene::Entities::Stage& s, bool& done) -> Routine {
      co_await s.Initialize(false, false);
      done = true;
    }(*stage, ready));
    while (!ready) test.RunFrames(1);
    state.PauseTiming();
    Destroy(layout);
    test.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(LoadAndInitialiseLayout)->Arg(4)->Arg(kLargestLayoutStage)->Unit(benchmark::kMillisecond);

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

// A zone hiding and waking a crowd of N enemies, each with a routine running: the cost per enemy
// stays flat as N grows (each Show stops only its own enemy's routines). The counter is the
// routine states the scheduler looked at per Show.
void ZoneShowsACrowd(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  if (!game.Play(1)) {
    state.SkipWithError("the stage did not load");
    return;
  }
  const auto& zone = *game.stage()->transform().Find("Zones/Zone1")->gameObject().GetComponent<App::GameScene::Libs::StageZones::StageZone>();
  const int count = static_cast<int>(state.range(0));
  auto& group = game.Crowd(*zone.Enemies()[0], count);
  const uint64_t before = Runtime::Current().routines().statesVisited();
  for (auto _ : state) {
    group.Show(false);
    group.Show(true);
  }
  const double shows = 2.0 * static_cast<double>(state.iterations()) * count;
  state.counters["visited_per_show"] = static_cast<double>(Runtime::Current().routines().statesVisited() - before) / shows;
  state.counters["per_enemy"] = benchmark::Counter(shows / 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ZoneShowsACrowd)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
