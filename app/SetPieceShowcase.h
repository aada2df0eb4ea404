#pragma once
// The set-piece scene's director: on a fixed timeline it fires a weak and a strong shot at a
// small tower, three strong shots at a large tower, and walks a runner stand-in onto a board and
// then onto a switch, so one run (or a screenshot at a chosen time) shows every set piece at work.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/BulletPower.h"

class Rigidbody;
template <class T>
class TypeBuilder;

class SetPieceShowcase final : public Behaviour {
 public:
  void Start() override;
  static void Describe(TypeBuilder<SetPieceShowcase>& t);

 private:
  Routine Direct();
  // A player's shot from 7 m in front of `target`, flying at it.
  static void Shoot(App::GameScene::Libs::BulletPower power, const Transform& target);
  void StepOnto(const Transform& place);

  Ref<Rigidbody> _runner;
  Ref<Transform> _board;
  Ref<Transform> _switch;
  Ref<Transform> _smallTower;
  Ref<Transform> _largeTower;
};

void RegisterSetPieceShowcaseTypes();
