#pragma once
// Short-lived debris: a few small bodies that are flung apart when they start and removed after
// their life time.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Prefab;
class Rigidbody;

namespace App::GameScene::Entities {

class Garbage final : public Behaviour {
 public:
  // Call right after instantiating the debris; `force` bounds each piece's random push.
  void Initialize(const glm::vec3& position, const glm::vec3& scale, float lifeTime, float force);
  // A copy of `prefab` at the scene's root, initialised; null (logged) when the template is
  // missing or carries no Garbage.
  static Garbage* Create(const std::shared_ptr<Prefab>& prefab, const glm::vec3& position, const glm::vec3& scale,
                         float lifeTime, float force);

  float RestOfLifeTime() const { return _restOfLifeTime; }
  float MaxForce() const { return _maxForce; }

  void Start() override;
  void Update() override;

 private:
  std::vector<Ref<Rigidbody>> _rigidbodies;
  float _restOfLifeTime = 0.0f;
  float _maxForce = 0.0f;
};

}  // namespace App::GameScene::Entities
