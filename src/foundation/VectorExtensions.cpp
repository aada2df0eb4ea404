/*
 * Measures straight lines; the path sum pairs each point with its predecessor, so points at 0, 3
 * and 7 on one axis give 3 + 4 = 7.
 */
#include "foundation/VectorExtensions.h"

#include <glm/geometric.hpp>

namespace Quillbase::Extensions {

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

float GetTotalLength(std::span<const glm::vec3> points) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  return total;
}

}  // namespace Quillbase::Extensions
