#pragma once
// Run state that survives scene reloads: the stage being played, score, coins, and the enemies
// still alive when the player continued after a game over.
#include <optional>
#include <string>
#include <vector>

namespace App::GameScene::Libs {

class GlobalVar {
 public:
  static constexpr int MaxScore = 99999999;
  static constexpr int MaxCoins = 999999;

  static int StageNo;
  static int Score;
  static int NumCoins;
  // Null (no value) except between a continue and the next stage load.
  static std::optional<std::vector<std::string>> LivingEnemies;

  // Stage number and coins from the saved progress; score 0. LivingEnemies is kept.
  static void InitializeForNewGame();
  static void InitializeForStartingStage() { LivingEnemies.reset(); }
  static void AddScore(int pointToAddScore);
  // One coin per call, whatever the argument.
  static void AddCoin(int num);
};

}  // namespace App::GameScene::Libs
