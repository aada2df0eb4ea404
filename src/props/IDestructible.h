#pragma once
// Something an outside blast can break. The arguments describe the blast; the towers break
// whatever they say.
#include <glm/vec3.hpp>

namespace App::GameScene::Libs {

class IDestructible {
 public:
  virtual ~IDestructible() = default;
  virtual void AddForce(float force, const glm::vec3& origin, float radius, float multiplier) = 0;
};

}  // namespace App::GameScene::Libs
