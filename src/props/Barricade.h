#pragma once
// A plank wall across the course: it throws a runner that walks into it back the way it came and
// turns a weaker shot back, until a shot of at least `_breakPower` breaks it for good.
#include "game_common/BulletPower.h"
#include "game_common/IStandingPiece.h"
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Barricade final : public Behaviour, public IStandingPiece {
 public:
  bool IsDown() const override { return _isBroken; }
  Libs::BulletPower BreakPower() const { return _breakPower; }

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

  static void Describe(TypeBuilder<Barricade>& t);

 private:
  void Break();

  Libs::BulletPower _breakPower = Libs::BulletPower::Low;
  float _knockBack = 1.5f;  // the push on a runner that walks into it, along the wall's normal
  bool _isBroken = false;
};

}  // namespace App::GameScene::Entities
