#pragma once
// The game scene, loaded headless on the real assets (or a copy of them), with the ads service
// ready and the screen covered as the boot leaves it. Like a headless run it gathers no render
// frames unless a test that looks at them asks for Frames::Gathered.
#include <string>

#include "game_common/Context.h"
#include "game_flow/GameSceneController.h"
#include "platform/testing/TestRuntime.h"
#include "player/PlayerUnit.h"
#include "enemies/Enemy.h"
#include "stage/EnemyGroup.h"
#include "stage/Stage.h"

class GameSceneFixture {
 public:
  explicit GameSceneFixture(const std::string& assetsDirectory = NOZZLE_ASSETS_DIR,
                            NullRenderBackend::Frames frames = NullRenderBackend::Frames::Dropped);

  // Registers every type the scene's files name; once per test program.
  static void RegisterTypes();
  // The run state of a fresh game at `stageNo`: no score, no coins, no enemies kept from before.
  static void FreshRun(int stageNo);

  // Loads the game scene for `stageNo` and runs until the preparation state is current.
  bool Play(int stageNo, float maxSeconds = 10.0f);
  // Taps the screen (down and up on the same point) and runs until play has begun.
  bool TouchToStart();
  // Taps the middle of the HUD element at `path` (below the HUD's root); false if it is missing.
  bool Tap(const std::string& path);

  App::GameScene::Controllers::GameSceneController* controller() const;
  App::GameScene::Entities::Stage* stage() const;
  App::GameScene::Entities::PlayerUnit* player() const;

  // `count` copies of `model` in a group of their own, started, each with a routine running as an
  // appearing enemy has: the crowd a zone wakes. Destroy its object when done.
  App::GameScene::Libs::StageZones::EnemyGroup& Crowd(const App::GameScene::Entities::Enemy& model, int count);

  TestRuntime test;
};
