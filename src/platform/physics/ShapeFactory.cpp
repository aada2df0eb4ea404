/*
 * Turns a collider description and an object's scale into a Bullet shape together with its volume.
 * Build picks a builder by kind; each builder passes the described sizes through Checked, applies
 * the absolute scale and keeps a lower bound, so mirrored or zero scales still give positive
 * extents. The volume comes from the same scaled sizes as the shape, so a change to one must be
 * made to the other.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Debug.h"

namespace {

// Below this a shape would fall through Bullet's margins or divide by zero.
constexpr float kSmallestSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// A size of -2 is logged and becomes 2, while NaN or infinity is logged and becomes kSmallestSize.
// Zero passes the first test and is raised to kSmallestSize without a log.
float Checked(float value, const char* what, const std::string& owner) {
  if (!std::isfinite(value) || value < 0.0f) {
    Debug::LogError(owner + ": " + what + " " + std::to_string(value) + " is not a size; using " +
                    (std::isfinite(value) ? "its absolute value" : "the smallest size"));
    value = std::isfinite(value) ? std::fabs(value) : kSmallestSize;
  }
  return std::max(value, kSmallestSize);
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

BuiltShape Box(const ColliderShape& d, const glm::vec3& scale, const std::string& owner) {
  btVector3 half;
  for (int i = 0; i < 3; ++i) {
    // Bullet takes half extents: a size of 2 with a scale of -3 gives 2 * 3 * 0.5 = 3. Size and
    // scale are bounded separately, so the product can fall well below kSmallestSize.
    half[i] = Checked(d.size[i], "box size", owner) * std::max(std::fabs(scale[i]), kSmallestSize) * 0.5f;
  }
  // With a smallest half extent of 0.02 the margin becomes min(0.04, 0.01) = 0.01.
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  box->setMargin(std::min(kDefaultMargin, 0.5f * half[half.minAxis()]));
  return {std::move(box), 8.0f * half.x() * half.y() * half.z()};
}

BuiltShape Sphere(const ColliderShape& d, const glm::vec3& scale, const std::string& owner) {
  const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
  const float r = std::max(Checked(d.radius, "radius", owner) * s, kSmallestSize);
  return {std::make_unique<btSphereShape>(r), 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r};
}

BuiltShape Capsule(const ColliderShape& d, const glm::vec3& scale, const std::string& owner) {
  // The clamp keeps the scale lookups below in range for any axis number.
  const int axis = std::clamp(d.axis, 0, 2);
  const float along = std::fabs(scale[axis]);
  // The modulo picks the two other axes: for axis 1 they are 2 and 0.
  const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(Checked(d.radius, "radius", owner) * across, kSmallestSize);
  // The described height runs from tip to tip, but Bullet wants only the cylinder between the
  // caps: height 2 and radius 0.5 at scale 1 leave 2 - 1 = 1. When nothing is left, a sphere of
  // the same radius is built.
  const float cylinder = Checked(d.height, "height", owner) * along - 2.0f * r;
  const float sphereVolume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
  if (cylinder <= 0.0f) return {std::make_unique<btSphereShape>(r), sphereVolume};
  std::unique_ptr<btCollisionShape> shape;
  if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return {std::move(shape), sphereVolume + std::numbers::pi_v<float> * r * r * cylinder};
}

}  // namespace

namespace ShapeFactory {

BuiltShape Build(const ColliderShape& description, const glm::vec3& scale, const std::string& owner) {
  switch (description.kind) {
    case ColliderShape::Kind::Box: return Box(description, scale, owner);
    case ColliderShape::Kind::Sphere: return Sphere(description, scale, owner);
    case ColliderShape::Kind::Capsule: return Capsule(description, scale, owner);
  }
  // Reached only by a kind outside the three cases, which is built as a box.
  return Box(description, scale, owner);
}

}  // namespace ShapeFactory
