/*
 * Builds a quad from a rectangle, trims it and writes it out as triangles, keeping each corner's
 * texture coordinates in step with its position. Minimum never exceeds maximum after Covering,
 * which ClipTo relies on.
 */
#include "platform/ui/UiQuad.h"

#include <glm/common.hpp>
#include <utility>

UiQuad UiQuad::Covering(const Rect& r, glm::vec2 uvAtMin, glm::vec2 uvAtMax) {
  UiQuad q{r.min(), r.max(), uvAtMin, uvAtMax};
  for (int axis = 0; axis < 2; ++axis) {
    if (q.min[axis] <= q.max[axis]) continue;
    std::swap(q.min[axis], q.max[axis]);
    std::swap(q.uvMin[axis], q.uvMax[axis]);
  }
  return q;
}

bool UiQuad::ClipTo(const Rect& clip) {
  const glm::vec2 low = glm::max(min, clip.min());
  const glm::vec2 high = glm::min(max, clip.max());
  if (low.x >= high.x || low.y >= high.y) return false;
  const glm::vec2 span = max - min;
  const auto uvAt = [&](glm::vec2 p) {
    const glm::vec2 t(span.x != 0.0f ? (p.x - min.x) / span.x : 0.0f, span.y != 0.0f ? (p.y - min.y) / span.y : 0.0f);
    return uvMin + (uvMax - uvMin) * t;
  };
  // Both are computed before any member changes, as uvAt reads them. A quad over x 0..10 with u
  // 0..1, clipped to 5..20, keeps x 5..10 and u 0.5..1.
  const glm::vec2 newUvMin = uvAt(low);
  const glm::vec2 newUvMax = uvAt(high);
  min = low;
  max = high;
  uvMin = newUvMin;
  uvMax = newUvMax;
  return true;
}

void UiQuad::AppendTo(std::vector<UIVertex>& out, glm::u8vec4 color) const {
  const UIVertex bl{{min.x, min.y, 0.0f}, color, uvMin};
  const UIVertex tl{{min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y}};
  const UIVertex tr{{max.x, max.y, 0.0f}, color, uvMax};
  const UIVertex br{{max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y}};
  out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}
