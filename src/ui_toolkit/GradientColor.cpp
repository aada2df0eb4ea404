/*
 * Multiplies vertex colours by a tint that depends on each vertex's place in a bounding box.
 * ModifyMesh runs ModVertices on a pooled copy of the mesh and writes the result back; BoxOf
 * measures the box and TintAt blends the four colours within it. A setter that changes a value
 * marks the graphic's vertices dirty.
 */
#include "ui_toolkit/GradientColor.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "ui_toolkit/UIEffectListPool.h"

namespace Quillbox::Effects {

void GradientColor::Describe(TypeBuilder<GradientColor>& t) {
  t.Field("colorTop", &GradientColor::colorTop)
      .Field("colorBottom", &GradientColor::colorBottom)
      .Field("colorLeft", &GradientColor::colorLeft)
      .Field("colorRight", &GradientColor::colorRight)
      .Field("gradientOffsetVertical", &GradientColor::gradientOffsetVertical)
      .Field("gradientOffsetHorizontal", &GradientColor::gradientOffsetHorizontal)
      .Field("splitTextGradient", &GradientColor::splitTextGradient);
}

void GradientColor::SetGradientOffsetVertical(float offset) {
  // SetChanged compares again after clamping: with the offset at 1, a call with 3 passes the first
  // test but leaves the mesh alone.
  if (offset != gradientOffsetVertical) SetChanged(gradientOffsetVertical, std::clamp(offset, -1.0f, 1.0f));
}

void GradientColor::SetGradientOffsetHorizontal(float offset) {
  if (offset != gradientOffsetHorizontal) SetChanged(gradientOffsetHorizontal, std::clamp(offset, -1.0f, 1.0f));
}

void GradientColor::Actualizar() {
  if (Graphic* target = graphic()) target->SetVerticesDirty();
}

void GradientColor::ModifyMesh(std::vector<UIVertex>& vertices) {
  if (!IsActive()) return;
  std::vector<UIVertex>* list = UIEffectListPool<UIVertex>::Get();
  list->assign(vertices.begin(), vertices.end());
  ModVertices(list);
  vertices.assign(list->begin(), list->end());
  // Released only after the copy back, since the pool may then hand the list to another caller.
  UIEffectListPool<UIVertex>::Release(list);
}

GradientColor::Box GradientColor::BoxOf(const std::vector<UIVertex>& vertices, size_t begin, size_t end) {
  // Needs at least one vertex in the range, because the first one seeds both corners.
  glm::vec2 low(vertices[begin].position), high(low);
  for (size_t i = begin; i < end; ++i) {
    low = glm::min(low, glm::vec2(vertices[i].position));
    high = glm::max(high, glm::vec2(vertices[i].position));
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

glm::vec4 GradientColor::TintAt(const UIVertex& vertex, const Box& box) const {
  // A flat box would divide by zero, so its position counts as 0. Halfway up with an offset of
  // 0.25 gives 0.75; sums outside 0..1 are clamped below to the end colours.
  const float v = (box.height > 0.0f ? (vertex.position.y - box.minY) / box.height : 0.0f) + gradientOffsetVertical;
  const float h = (box.width > 0.0f ? (vertex.position.x - box.minX) / box.width : 0.0f) + gradientOffsetHorizontal;
  const glm::vec4 vertical = glm::mix(colorBottom, colorTop, std::clamp(v, 0.0f, 1.0f));
  const glm::vec4 horizontal = glm::mix(colorLeft, colorRight, std::clamp(h, 0.0f, 1.0f));
  return vertical * horizontal;
}

void GradientColor::ModVertices(std::vector<UIVertex>* vertices) const {
  if (!vertices || !IsActive()) return;
  const size_t n = vertices->size();
  Box box{};
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || (splitTextGradient && i % TextVert == 0)) {
      // When splitting, 14 vertices get the boxes 0-5, 6-11 and 12-13, the last one cut off at n.
      box = BoxOf(*vertices, i, splitTextGradient ? std::min(i + TextVert, n) : n);
    }
    UIVertex& vertex = (*vertices)[i];
    vertex.color = ToColor32(glm::vec4(vertex.color) / 255.0f * TintAt(vertex, box));
  }
}

}  // namespace Quillbox::Effects
