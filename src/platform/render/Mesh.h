#pragma once
// Flat-shaded triangles (every three vertices make one face, none shared, so each face keeps its
// own normal), with optional blend shapes: per-vertex position offsets at full weight (100).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltas;  // one per vertex
};

class Mesh {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<BlendShape> blendShapes;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return positions.size() / 3; }
  int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  // -1 when no shape has that name.
  int GetBlendShapeIndex(std::string_view name) const;

  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, glm::vec2 uvA = {0, 0},
                   glm::vec2 uvB = {1, 0}, glm::vec2 uvC = {1, 1});
  // One normal per face, from its winding (clockwise seen from outside, in this left-handed world).
  void RecalculateNormals();

  // Bumped on every change so the GL backend knows to upload the vertices again.
  uint64_t revision() const { return _revision; }
  void MarkChanged() { ++_revision; }

 private:
  uint64_t _revision = 1;
};
