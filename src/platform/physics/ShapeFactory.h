#pragma once
// Bullet shapes from collider descriptions. Internal to the physics layer.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/ColliderShape.h"

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0.0f;
};

namespace ShapeFactory {

// `scale` is the object's lossy scale. Sizes that are negative or not numbers are logged, naming
// `owner`, and replaced (absolute value, or the smallest size).
BuiltShape Build(const ColliderShape& description, const glm::vec3& scale, const std::string& owner);

}  // namespace ShapeFactory
