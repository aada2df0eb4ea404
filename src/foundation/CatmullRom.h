#pragma once
// A three-point curve from P0 to P2 bent by the control point P1, evaluated at Ratio (0 at P0,
// 1 at P2; not clamped, so other values extrapolate along the same curve).
#include <glm/vec3.hpp>

namespace Quillbase::Easings {

class CatmullRom {
 public:
  // P1 = midpoint + cross(chord direction, normal): the bend does not grow with the chord.
  // Coinciding ends leave P1 at the midpoint.
  CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& normal);
  // Bends by r times the chord length: straight up for a level chord; otherwise in the XY plane
  // along (1, d.x / d.y, 0) normalised, d being the chord.
  CatmullRom(const glm::vec3& p0, const glm::vec3& p1, float r);

  glm::vec3 Current() const;

  float Ratio = 0.0f;
  glm::vec3 P0;
  glm::vec3 P1;
  glm::vec3 P2;
};

}  // namespace Quillbase::Easings
