#include "game_common/GlobalVar.h"

#include <algorithm>
#include <string>

#include "game_common/ConstValue.h"
#include "game_common/GameData.h"
#include "platform/core/Debug.h"

namespace App::GameScene::Libs {

int GlobalVar::StageNo = 0;
int GlobalVar::Score = 0;
int GlobalVar::NumCoins = 0;
std::optional<std::vector<std::string>> GlobalVar::LivingEnemies;

namespace {

// A saved number outside what the game itself saves is damage (or an edited file): it is brought
// into range with one warning instead of playing stage 0 or overflowing at the next clear.
int InRange(const char* what, int saved, int lowest, int highest, int replacement) {
  if (saved >= lowest && saved <= highest) return saved;
  Debug::LogWarning(std::string("The saved ") + what + " " + std::to_string(saved) + " is outside " +
                    std::to_string(lowest) + " to " + std::to_string(highest) + "; " + std::to_string(replacement) +
                    " is used");
  return replacement;
}

}  // namespace

void GlobalVar::InitializeForNewGame() {
  using App::Libs::ConstValue;
  using App::Libs::GameData;
  // A clear saves the next stage, and one past the last wraps to 1, so 1 stands in for any other.
  StageNo = InRange("stage", GameData::StageNo(), 1, ConstValue::MaxStageNo, 1);
  Score = 0;
  const int coins = GameData::NumCoins();
  NumCoins = InRange("coin count", coins, 0, MaxCoins, std::clamp(coins, 0, MaxCoins));
}

void GlobalVar::AddScore(int pointToAddScore) {
  // In 64 bits so a large addition cannot wrap past the cap.
  Score = static_cast<int>(std::min<long long>(MaxScore, static_cast<long long>(Score) + pointToAddScore));
}

void GlobalVar::AddCoin(int /*num*/) { NumCoins = std::min(MaxCoins, NumCoins + 1); }

}  // namespace App::GameScene::Libs
