// The set pieces' dearest moments: the navigation mesh rebuilt when a board falls on the largest
// layout, and the frame in which a large tower loses a floor (its debris thrown in that frame).
#include <benchmark/benchmark.h>

#include "game_flow/GameSceneFixture.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collider.h"
#include "props/Garbage.h"
#include "props/WatchTowerLarge.h"
#include "stage/FallingBoard.h"
#include "stage/NavMeshBuilder.h"

namespace {

constexpr int kLargestLayoutStage = 20;  // Confs/StageOrderA entry 19: layout 20, the widest course

// Places the board template on the course 10 m past the start, as a layout would.
App::GameScene::Entities::FallingBoard* PlaceBoard(GameSceneFixture& game) {
  Transform* course = game.stage()->transform().Find("Course");
  const std::shared_ptr<Prefab> board = Resources::Load<Prefab>("Prefabs/Props/FallingBoard");
  if (!course || !board) return nullptr;
  const glm::vec3 at = game.stage()->transform().Find("Start")->position() + glm::vec3(0.0f, 0.0f, 10.0f);
  GameObject* placed = Instantiate(*board, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), course);
  return placed->GetComponent<App::GameScene::Entities::FallingBoard>();
}

// Each round the board's collider goes and comes back, so every build sees the ground change
// exactly as a fall changes it.
void NavMeshRebuildWhenABoardFalls(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  if (!game.Play(kLargestLayoutStage)) {
    state.SkipWithError("the stage did not load");
    return;
  }
  auto* board = PlaceBoard(game);
  auto* builder = game.stage()->GetComponentInChildren<App::GameScene::Libs::NavMeshBuilder>();
  if (!board || !builder) {
    state.SkipWithError("no board or no builder");
    return;
  }
  Collider* ground = board->GetComponent<Collider>();
  bool standing = true;
  for (auto _ : state) {
    standing = !standing;
    ground->SetEnabled(standing);
    builder->Build();
  }
}
BENCHMARK(NavMeshRebuildWhenABoardFalls)->Unit(benchmark::kMillisecond);

// A fresh tower each round, 8 m ahead of the runner; the timed frame breaks its lowest floor.
void FrameInWhichALargeTowerBreaks(benchmark::State& state) {
  GameSceneFixture::RegisterTypes();
  GameSceneFixture game;
  const std::shared_ptr<Prefab> tower = Resources::Load<Prefab>("Prefabs/Props/WatchTowerLarge");
  if (!game.Play(4) || !tower) {
    state.SkipWithError("the stage or the tower did not load");
    return;
  }
  const glm::vec3 at = game.player()->transform().position() + glm::vec3(0.0f, 0.0f, 8.0f);
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* placed = Instantiate(*tower, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* large = placed->GetComponent<App::GameScene::Entities::WatchTowerLarge>();
    game.test.RunFrames(1);
    state.ResumeTiming();
    large->DestroyLowestFloor();
    game.test.RunFrames(1);
    state.PauseTiming();
    Destroy(placed);
    for (auto* debris : FindObjectsOfType<App::GameScene::Entities::Garbage>()) Destroy(&debris->gameObject());
    game.test.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(FrameInWhichALargeTowerBreaks)->Unit(benchmark::kMicrosecond);

}  // namespace
