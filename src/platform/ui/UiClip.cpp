/*
 * Cuts screen-space triangles to an upright rectangle and supplies the rectangle arithmetic around
 * it. AppendClipped copies a triangle that lies wholly inside, and passes any other as a polygon
 * through ClipPolygon once for each edge, the output of one cut being the input of the next. What
 * remains is split into triangles again.
 */
#include "platform/ui/UiClip.h"

#include <algorithm>

#include <glm/common.hpp>

namespace UiClip {
namespace {

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t)};
}

// One edge of the clip rectangle: the points with sign * p[axis] <= sign * limit are inside.
struct Edge {
  int axis;
  float limit;
  float sign;
  // Positive is outside, zero on the edge: with limit 10 and sign -1, x = 7 gives 3.
  float Outside(const Vertex2D& v) const { return sign * (v.position[axis] - limit); }
};

// Sutherland-Hodgman against one edge.
std::vector<Vertex2D> ClipPolygon(const std::vector<Vertex2D>& polygon, const Edge& edge) {
  std::vector<Vertex2D> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vertex2D& from = polygon[i];
    const Vertex2D& to = polygon[(i + 1) % polygon.size()];
    const float a = edge.Outside(from);
    const float b = edge.Outside(to);
    if (a <= 0.0f) kept.push_back(from);
    // Strict signs: a point on the edge is already kept above and must not be added twice. With a
    // = -1 and b = 3 the cut lies at t = 0.25.
    if ((a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f)) kept.push_back(Lerp(from, to, a / (a - b)));
  }
  return kept;
}

bool Inside(const Vertex2D& v, const Rect& clip) {
  return v.position.x >= clip.x && v.position.x <= clip.x + clip.width && v.position.y >= clip.y &&
         v.position.y <= clip.y + clip.height;
}

}  // namespace

Rect Bounds(const glm::vec2 corners[4]) {
  glm::vec2 low = corners[0], high = corners[0];
  for (int i = 1; i < 4; ++i) {
    low = glm::min(low, corners[i]);
    high = glm::max(high, corners[i]);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.min(), b.min());
  // Raising high to low stops a negative size: spans 0..10 and 20..30 give low 20, high 20.
  const glm::vec2 high = glm::max(low, glm::min(a.max(), b.max()));
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void AppendClipped(const std::vector<Vertex2D>& triangles, const Rect& clip, std::vector<Vertex2D>& out) {
  const Edge edges[] = {{0, clip.x, -1.0f}, {0, clip.x + clip.width, 1.0f}, {1, clip.y, -1.0f},
                        {1, clip.y + clip.height, 1.0f}};
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vertex2D* t = &triangles[i];
    if (Inside(t[0], clip) && Inside(t[1], clip) && Inside(t[2], clip)) {
      out.insert(out.end(), t, t + 3);
      continue;
    }
    std::vector<Vertex2D> polygon(t, t + 3);
    for (const Edge& edge : edges) {
      if (polygon.size() < 3) break;
      polygon = ClipPolygon(polygon, edge);
    }
    // A fan around the first point; four cuts leave at most seven points, so five triangles.
    for (size_t k = 1; k + 1 < polygon.size(); ++k) {
      out.push_back(polygon[0]);
      out.push_back(polygon[k]);
      out.push_back(polygon[k + 1]);
    }
  }
}

}  // namespace UiClip
