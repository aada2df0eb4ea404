// Frames of play under load: many enemies chasing the runner (agents, dispatcher, physics, the
// intake switched on), and many props flying into the intake at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "enemies/Enemy.h"
#include "game_flow/GameSceneFixture.h"
#include "workbench/BotFinger.h"
#include "game_common/GlobalVar.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "props/Obstacle.h"
#include "stage/UpdateDispatcher.h"

namespace {

using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::Obstacle;

constexpr int kDebugStage = 9999;  // the widest field

// Drives extra enemies the way a zone drives its own.
class Crowd final : public Behaviour {
 public:
  void Update() override { dispatcher.Update(); }
  App::GameScene::Libs::UpdateDispatchers::UpdateDispatcher dispatcher;
};

// The debug stage with its own enemies gone and the runner holding the finger down on the spot.
bool StartEmptyStage(GameSceneFixture& game) {
  App::GameScene::Libs::GlobalVar::LivingEnemies = std::vector<std::string>{};
  if (!game.Play(kDebugStage) || !game.TouchToStart()) return false;
  game.test.PointerDown({270, 300});
  game.test.RunFrames(1);
  return true;
}

std::vector<GameObject*> Spawn(const char* prefabPath, int count, const glm::vec3& from, float spacing, int perRow) {
  std::vector<GameObject*> objects;
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(prefabPath);
  if (!prefab) return objects;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = from + glm::vec3(spacing * static_cast<float>(i % perRow), 0, spacing * static_cast<float>(i / perRow));
    objects.push_back(Instantiate(*prefab, at, glm::quat(1, 0, 0, 0)));
  }
  return objects;
}

void ChaseFrames(benchmark::State& state, NullRenderBackend::Frames frames) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game{NOZZLE_ASSETS_DIR, frames};
  if (!StartEmptyStage(game)) {
    state.SkipWithError("the stage did not reach play");
    return;
  }
  Crowd* crowd = GameObject::Create("Crowd")->AddComponent<Crowd>();
  std::vector<Enemy*> enemies;
  for (GameObject* object : Spawn("Prefabs/Humans/EnemyNormal", 150, {-10.5f, 0, 22}, 1.5f, 15)) {
    enemies.push_back(object->GetComponent<Enemy>());
    crowd->dispatcher.Add(enemies.back());
  }
  game.test.RunFrames(1);
  for (Enemy* enemy : enemies) enemy->Run();
  game.test.RunSeconds(2.0f);  // risen and walking
  for (auto _ : state) game.test.RunFrames(1);
  int chasing = 0;
  for (Enemy* enemy : enemies) chasing += enemy->IsAlive() ? 1 : 0;
  state.counters["chasing_at_end"] = chasing;
}

void FrameWith150EnemiesChasing(benchmark::State& state) { ChaseFrames(state, NullRenderBackend::Frames::Dropped); }
BENCHMARK(FrameWith150EnemiesChasing)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The same frame as a window has it, short of the drawing: figures posed and the frame gathered.
void FrameWith150EnemiesChasingGathered(benchmark::State& state) { ChaseFrames(state, NullRenderBackend::Frames::Gathered); }
BENCHMARK(FrameWith150EnemiesChasingGathered)->Unit(benchmark::kMicrosecond)->Iterations(400);

void FrameWith30PropsBeingSwallowed(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  if (!StartEmptyStage(game)) {
    state.SkipWithError("the stage did not reach play");
    return;
  }
  const glm::vec3 front = game.player()->transform().position() + glm::vec3(-2.5f, 0, 4);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GameObject*> props = Spawn("Prefabs/Props/AmmoBoxLow", 30, front, 1.0f, 6);
    game.test.RunFrames(1);
    for (GameObject* prop : props) prop->GetComponent<Obstacle>()->StartVacuumEffect(*game.player());
    game.test.RunFrames(1);
    state.ResumeTiming();
    game.test.RunFrames(1);
    state.PauseTiming();
    game.test.RunSeconds(2.0f);  // every prop arrived and the bag was fired empty
    game.player()->Shoot();
    state.ResumeTiming();
  }
}
BENCHMARK(FrameWith30PropsBeingSwallowed)->Unit(benchmark::kMicrosecond)->Iterations(100);

// Stage 20, the heaviest, in play with the bot at the finger, headless: the native side of the web
// build's frame budget (bench/web/page_timing.mjs times the page over the same stretch). Paced,
// the frames come 1/40 s apart as in a window or the browser, with the machine idle in between.
void Stage20InPlay(benchmark::State& state, bool paced) {
  constexpr int kStage = 20;
  GameSceneFixture::RegisterTypes();
  GameSceneFixture::FreshRun(kStage);
  GameSceneFixture game;
  BotFinger finger;
  const auto inPlay = [&game] { return game.controller()->InPlay(); };
  if (!game.Play(kStage) || !game.test.RunUntil(inPlay, 10.0f)) {
    state.SkipWithError("stage 20 did not reach play");
    return;
  }
  auto due = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (paced) {
      state.PauseTiming();
      std::this_thread::sleep_until(due += std::chrono::milliseconds(25));
      state.ResumeTiming();
    }
    game.test.RunFrames(1);
  }
}

// 20 s of play, as the page is timed.
void Stage20FrameInPlayHeadless(benchmark::State& state) { Stage20InPlay(state, false); }
BENCHMARK(Stage20FrameInPlayHeadless)->Unit(benchmark::kMicrosecond)->Iterations(800)->Repetitions(3);

void Stage20FrameInPlayHeadlessPaced(benchmark::State& state) { Stage20InPlay(state, true); }
BENCHMARK(Stage20FrameInPlayHeadlessPaced)->Unit(benchmark::kMicrosecond)->Iterations(800)->Repetitions(3);

}  // namespace
