/*
 * Answers whether a set piece is still standing by asking the IStandingPiece on its own object,
 * and registers the fields its template fills in.
 */
#include "props/CoursePiece.h"

#include "game_common/IStandingPiece.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace App::GameScene::Entities {

bool CoursePiece::IsDown() const {
  const auto* piece = gameObject().GetComponent<IStandingPiece>();
  // Without an IStandingPiece the answer is false, so such a piece stands for as long as it is
  // active.
  return piece && piece->IsDown();
}

// An inactive parent also counts as not standing.
bool CoursePiece::Stands() const { return gameObject().activeInHierarchy() && !IsDown(); }

void CoursePiece::Describe(TypeBuilder<CoursePiece>& t) {
  t.Field("_layoutName", &CoursePiece::_layoutName)
      .Field("_summary", &CoursePiece::_summary)
      .Field("_placement", &CoursePiece::_placement)
      .Field("_castsShadow", &CoursePiece::_castsShadow)
      .Field("_botShootsFrom", &CoursePiece::_botShootsFrom)
      .Field("_botHoldsFireWithin", &CoursePiece::_botHoldsFireWithin)
      .Field("_botGapWhenDown", &CoursePiece::_botGapWhenDown);
}

}  // namespace App::GameScene::Entities
