#pragma once
// The player's shot: a ball that grows to the size of its power, flies straight for two seconds
// and passes through whatever it hits. Its targets decide what it does to them.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/IBullet.h"

class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Bullet final : public Behaviour, public IBullet {
 public:
  // Final scale per power, Minimum to Maximum.
  static constexpr float GradeScaleTable[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};

  // Sets the power's size, look and mass, places the ball and launches it along `direction`.
  void Initialize(const glm::vec3& position, const glm::vec3& direction, Libs::BulletPower power);

  Libs::BulletPower Power() const override { return _power; }
  Transform& BulletTransform() override { return transform(); }
  float Radius() const override { return _desiredScale * 0.5f; }
  // Raised once, when the life time is over.
  Libs::BulletEvent& OnDestroyEvent() override { return _onDestroy; }
  // Bounces back at a fifth of its speed.
  void AddReverseImpact() override;

  void FixedUpdate() override;

  static void Describe(TypeBuilder<Bullet>& t);

 private:
  void Grow();
  void EmitTrail();
  void Age();

  Ref<Renderer> _renderer;
  std::vector<std::shared_ptr<Material>> _materials;
  Ref<Rigidbody> _rigidbody;
  Ref<ParticleSystem> _effect;

  Libs::BulletEvent _onDestroy;
  float _scale = 0.0f;
  float _desiredScale = 0.0f;
  float _lifeTime = 0.0f;
  Libs::BulletPower _power = Libs::BulletPower::None;
};

}  // namespace App::GameScene::Entities
