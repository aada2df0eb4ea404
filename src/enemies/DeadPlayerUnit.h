#pragma once
// The tumbling body of a player unit: thrown up and spun once it is placed.
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Material;
class Renderer;
class Rigidbody;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class DeadPlayerUnit final : public Behaviour {
 public:
  // Drawn with `material` at `position`; the throw acts during the next physics step.
  void Initialize(std::shared_ptr<Material> material, const glm::vec3& position);

  static void Describe(TypeBuilder<DeadPlayerUnit>& t);

 private:
  Ref<Renderer> _renderer;
  Ref<Rigidbody> _rigidbody;
};

}  // namespace App::GameScene::Entities
