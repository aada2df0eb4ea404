/*
 * Reads the whole local position, replaces one axis and writes the vector back, since the change
 * only reaches the node through SetLocalPosition.
 */
#include "foundation/TransformExtensions.h"

#include <glm/geometric.hpp>

namespace Quillbase::Extensions {

void ModifyLocalPositionX(Transform& node, float x) {
  glm::vec3 p = node.localPosition();
  p.x = x;
  node.SetLocalPosition(p);
}

void ModifyLocalPositionY(Transform& node, float y) {
  glm::vec3 p = node.localPosition();
  p.y = y;
  node.SetLocalPosition(p);
}

float Distance(const Transform& node, const Transform& other) { return glm::length(other.position() - node.position()); }

}  // namespace Quillbase::Extensions
