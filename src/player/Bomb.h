#pragma once
// The shot that replaces a bullet after the intake swallowed a bomb prop: dropped ahead of the
// runner, it burns its fuse down along a drawn line, then throws every living enemy within its
// blast radius (which grows with the bag amount spent) and disappears.
#include <glm/vec3.hpp>

#include "foundation/PolyLine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/IBullet.h"

class Collider;
class LineRenderer;
class ParticleSystem;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Enemy;

class Bomb final : public Behaviour, public IBullet {
 public:
  static constexpr const char* PrefabPath = "Prefabs/Props/Bomb";
  // Bag units per unit of blast radius.
  static constexpr float AmountPerRadius = 4.5f;

  // Instantiates the template at `position`; `power` is the bag amount spent. Null (logged) when
  // the template is missing or carries no Bomb.
  static Bomb* Create(const glm::vec3& position, int power);
  // As above with a fuse of `delay` seconds.
  static Bomb* Create(const glm::vec3& position, int power, float delay);

  Libs::BulletPower Power() const override { return Libs::BulletPower::Maximum; }
  Transform& BulletTransform() override { return transform(); }
  float Radius() const override { return 0.5f; }
  // Raised when the bomb explodes.
  Libs::BulletEvent& OnDestroyEvent() override { return _onDestroy; }
  // A bomb cannot be repelled.
  void AddReverseImpact() override {}

  // A living enemy within the blast radius of `origin`, measured on all three axes.
  bool IsInArea(const Enemy& enemy, const glm::vec3& origin) const;
  // Burns the fuse down once per frame, redrawing its remaining part and moving the spark to its end.
  Routine CountdownFuse();
  // The fuse, the blast from where the bomb lies when it runs out, and removal 2 s later.
  Routine DoExplodeProcess();

  void Start() override;

  static void Describe(TypeBuilder<Bomb>& t);

 private:
  void DrawFuse();
  void ThrowEnemies(const glm::vec3& origin) const;
  void ShowExplosion();

  Ref<Rigidbody> _rigidbody;
  float _duration = 1.5f;
  Ref<GameObject> _particle;
  Ref<GameObject> _model;
  Ref<Collider> _collider;
  Ref<LineRenderer> _lineRenderer;
  Ref<ParticleSystem> _fuseFire;

  Libs::BulletEvent _onDestroy;
  float _power = 0.0f;  // the square of the blast radius
  Quillbase::Libs::PolyLine _fuse{std::span<const glm::vec3>{}};  // built from the drawn line at start
  float _remainSeconds = 0.0f;
};

}  // namespace App::GameScene::Entities
