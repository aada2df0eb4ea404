#include "foundation/CatmullRom.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Quillbase::Easings {
namespace {

// Below this a chord has no usable direction.
constexpr float kShortestChord = 1e-5f;

glm::vec3 ControlPointFromNormal(const glm::vec3& p0, const glm::vec3& p1,
                                 const glm::vec3& normal) {
  const glm::vec3 d = p1 - p0;
  const float length = glm::length(d);
  const glm::vec3 direction = length > kShortestChord ? d / length : glm::vec3(0.0f);
  return p0 + d * 0.5f + glm::cross(direction, normal);
}

// (1, d.x / d.y, 0) normalised, written as (|d.y|, d.x * sign(d.y), 0) scaled by its largest
// component so that a steep or tiny chord neither overflows nor underflows into NaN.
glm::vec3 SlantedDirection(const glm::vec3& d) {
  const float scale = std::max(std::abs(d.x), std::abs(d.y));
  const float sign = d.y > 0.0f ? 1.0f : -1.0f;
  return glm::normalize(glm::vec3(std::abs(d.y) / scale, d.x * sign / scale, 0.0f));
}

glm::vec3 ControlPointFromBend(const glm::vec3& p0, const glm::vec3& p1, float r) {
  const glm::vec3 d = p1 - p0;
  const float bend = glm::length(d) * r;
  const glm::vec3 direction = d.y == 0.0f ? glm::vec3(0.0f, 1.0f, 0.0f) : SlantedDirection(d);
  return p0 + d * 0.5f + direction * bend;
}

}  // namespace

CatmullRom::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& normal)
    : P0(p0), P1(ControlPointFromNormal(p0, p1, normal)), P2(p1) {}

CatmullRom::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, float r)
    : P0(p0), P1(ControlPointFromBend(p0, p1, r)), P2(p1) {}

glm::vec3 CatmullRom::Current() const {
  const float t = Ratio;
  const glm::vec3 a = P0 + (P1 - P0) * t;
  const glm::vec3 b = P1 + (P2 - P1) * t;
  return a + (b - a) * t;
}

}  // namespace Quillbase::Easings
