// What the bot knows of the course's set pieces: only what each declares in its CoursePiece (which
// it shoots once the bag is strong enough, near which it holds its fire, where it leaves a gap
// once down), so a new kind of piece needs nothing here. Looked up once per stage.
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "player/Bag.h"
#include "player/BulletPowerExtension.h"
#include "player/PlayerUnit.h"
#include "props/CoursePiece.h"
#include "stage/Stage.h"
#include "workbench/AutoplayBot.h"

using App::GameScene::Entities::CoursePiece;
using App::GameScene::Libs::BulletPower;

void AutoplayBot::LearnSetPieces(const Stage& stage) {
  _pieces.clear();
  stage.gameObject().Walk([&](GameObject& go) {  // every piece, active now or not
    for (const CoursePiece* piece : go.GetComponents<CoursePiece>()) {
      const glm::vec3 at = piece->transform().position();
      _pieces.push_back({piece, glm::vec2(at.x, at.z)});
    }
    return true;
  });
}

bool AutoplayBot::PieceToShootAhead(glm::vec3 position, const PlayerUnit& player) const {
  const auto* bag = BagOf(player);
  const BulletPower power =
      App::GameScene::Libs::BulletPowerExtension::GetPowerFromBagAmount(bag ? bag->Amount() : 0);
  for (const auto& [piece, at] : _pieces) {
    if (!piece || piece->BotShootsFrom() == BulletPower::None || power < piece->BotShootsFrom()) continue;
    if (piece->Stands() && InShotLane(position, piece->transform().position())) return true;
  }
  return false;
}

bool AutoplayBot::NearPieceToHoldFireBy(glm::vec3 position) const {
  for (const auto& [piece, at] : _pieces) {
    if (piece && piece->Stands() && glm::length(at - glm::vec2(position.x, position.z)) < piece->BotHoldsFireWithin()) {
      return true;
    }
  }
  return false;
}

bool AutoplayBot::GapOfDownPieceAt(glm::vec2 point) const {
  for (const auto& [piece, at] : _pieces) {
    if (piece && piece->IsDown() && glm::length(at - point) < piece->BotGapWhenDown()) return true;
  }
  return false;
}
