#include "game_flow/GlobalVar.h"

#include <algorithm>

#include "game_flow/GameData.h"

namespace App::GameScene::Libs {

int GlobalVar::StageNo = 0;
int GlobalVar::Score = 0;
int GlobalVar::NumCoins = 0;
std::optional<std::vector<std::string>> GlobalVar::LivingEnemies;

void GlobalVar::InitializeForNewGame() {
  StageNo = App::Libs::GameData::StageNo();
  Score = 0;
  NumCoins = App::Libs::GameData::NumCoins();
}

void GlobalVar::AddScore(int pointToAddScore) {
  // In 64 bits so a large addition cannot wrap past the cap.
  Score = static_cast<int>(std::min<long long>(MaxScore, static_cast<long long>(Score) + pointToAddScore));
}

void GlobalVar::AddCoin(int /*num*/) { NumCoins = std::min(MaxCoins, NumCoins + 1); }

}  // namespace App::GameScene::Libs
