/*
 * Collects unshared triangles and derives a flat normal for each from its vertex order.
 * AddTriangle touches neither the normals nor the revision, so RecalculateNormals belongs after
 * the last change to the positions.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes.size(); ++i) {
    if (blendShapes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, glm::vec2 uvA, glm::vec2 uvB,
                       glm::vec2 uvC) {
  positions.insert(positions.end(), {a, b, c});
  uvs.insert(uvs.end(), {uvA, uvB, uvC});
}

void Mesh::RecalculateNormals() {
  normals.resize(positions.size());
  for (size_t i = 0; i + 2 < positions.size(); i += 3) {
    const glm::vec3 edges = glm::cross(positions[i + 1] - positions[i], positions[i + 2] - positions[i]);
    const float length = glm::length(edges);
    // A triangle without area has no direction, so it gets straight up instead of a division by
    // zero.
    const glm::vec3 n = length > 1e-12f ? edges / length : glm::vec3(0, 1, 0);
    normals[i] = normals[i + 1] = normals[i + 2] = n;
  }
  MarkChanged();
}
