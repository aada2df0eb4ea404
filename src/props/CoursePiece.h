#pragma once
// What a set piece's template declares about it, read by what is not the piece itself: the name
// tools/make_layouts.py places it by, its row in docs/game.md, whether it casts a shadow, and how
// the --autoplay bot treats it. A new kind of piece states all of that here, in its template.
#include <string>

#include <glm/vec2.hpp>

#include "game_common/BulletPower.h"
#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class CoursePiece final : public Component {
 public:
  const std::string& LayoutName() const { return _layoutName; }
  bool CastsShadow() const { return _castsShadow; }
  // Broken or fallen (IStandingPiece on the same object); a piece that cannot go down never is.
  bool IsDown() const;
  // In the scene and not down.
  bool Stands() const;

  // The bot shoots a standing piece in its lane once the bag reaches this power (None: never).
  Libs::BulletPower BotShootsFrom() const { return _botShootsFrom; }
  // The bot holds its fire while a standing piece is this near (0: no need).
  float BotHoldsFireWithin() const { return _botHoldsFireWithin; }
  // Once the piece is down, the bot takes the ground this near where it stood for a gap (0: none).
  float BotGapWhenDown() const { return _botGapWhenDown; }

  static void Describe(TypeBuilder<CoursePiece>& t);

 private:
  std::string _layoutName;
  std::string _summary;    // "What it is" in docs/game.md
  std::string _placement;  // "How to place and wire it" there
  bool _castsShadow = false;
  Libs::BulletPower _botShootsFrom = Libs::BulletPower::None;
  float _botHoldsFireWithin = 0.0f;
  float _botGapWhenDown = 0.0f;
};

}  // namespace App::GameScene::Entities
