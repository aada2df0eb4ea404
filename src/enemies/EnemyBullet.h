#pragma once
// The slow homing shot of a shooter enemy. It turns toward the player by a limited angle each
// physics step and flies a fixed distance per step. Hitting the player pushes it; hitting an
// enemy kills that enemy whatever its mass; anything it hits, a watch tower or the end of its
// flight time makes it explode and vanish a second later. The intake can swallow it for one bag
// unit. Template "Prefabs/Props/EnemyBullet", tagged "EnemyBullet", collider on its own object.
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class EnemyBullet final : public Behaviour {
 public:
  // A new bullet at `muzzle`, facing as it faces; null (logged) when the template is missing or
  // holds no EnemyBullet. It homes on the scene's player once it starts, `player` until then.
  static EnemyBullet* Create(Transform& muzzle, Transform& player);

  void Initialize(const Transform& from, Transform& target);
  // Flying and able to hit; an explosion does not clear it, the end of the flight time does.
  bool IsAlive() const { return _isAlive; }
  // The explosion: effect shown, body hidden, the object destroyed 1 s later.
  Routine Die();
  // Stops colliding with the player and enemies and flies into the intake area `position`,
  // crediting the scene's player with one unit on arrival.
  void StartVacuumEffect(Transform& position);
  Routine DoVacuumEffect(Transform& destination);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<EnemyBullet>& t);

 private:
  void Fly();

  Ref<Rigidbody> _rigidbody;
  float _lifeTime = 5.0f;
  float _angleLimit = 20.0f;  // degrees per physics step
  float _velocity = 1.0f;     // units per physics step
  Ref<GameObject> _body;
  Ref<GameObject> _explosionEffect;

  Ref<Transform> _target;
  float _duration = 0.0f;
  bool _isAlive = false;
  int _mask = 0;
  glm::vec3 _flight{0.0f};  // the velocity of the last step's flight, before any contact bent it
};

}  // namespace App::GameScene::Entities
