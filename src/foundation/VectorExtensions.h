#pragma once
// Distances between points and along polylines.
#include <glm/vec3.hpp>
#include <span>

namespace Quillbase::Extensions {

float Distance(const glm::vec3& a, const glm::vec3& b);
// Sum of the distances between consecutive points; 0 for fewer than two points.
float GetTotalLength(std::span<const glm::vec3> points);

}  // namespace Quillbase::Extensions
