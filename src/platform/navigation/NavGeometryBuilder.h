#pragma once
// Collects the boxes a navigation mesh is built from, in world space.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Transform;

struct NavBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const NavBox&) const = default;
};

class NavGeometryBuilder {
 public:
  // Names the object whose boxes follow, for the messages about broken ones.
  void BeginSource(std::string objectName) { _source = std::move(objectName); }

  // A box in world space; a box with a non-finite value is left out with an error.
  void AddBox(const glm::vec3& center, const glm::vec3& halfExtents,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A box authored in a transform's space (a collider's centre and size), placed by that transform.
  void AddLocalBox(const Transform& transform, const glm::vec3& localCenter, const glm::vec3& localSize);

  const std::vector<NavBox>& boxes() const { return _boxes; }

 private:
  std::vector<NavBox> _boxes;
  std::string _source;
};
