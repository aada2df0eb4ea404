/*
 * Computes the anchor layout and answers questions about where the rectangle lies. RectIn and
 * LocalToParent work out one level from a parent rectangle handed to them, while the queries
 * without one ask UiPlacement::Of for the object's placement and read their answer from it.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiPlacement.h"

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("_anchorMin", &RectTransform::_anchorMin)
      .Field("_anchorMax", &RectTransform::_anchorMax)
      .Field("_pivot", &RectTransform::_pivot)
      .Field("_sizeDelta", &RectTransform::_sizeDelta);
}

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  const glm::vec3 p = transform().localPosition();
  // Carries z over, so moving the rectangle leaves its depth alone.
  transform().SetLocalPosition({position.x, position.y, p.z});
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // With anchors 0 and 1 in a parent 800 wide, a size delta of -20 gives 780. Equal anchors cancel
  // the parent's share, and the size delta is then the whole size.
  const glm::vec2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::mat3 RectTransform::LocalToParent(const Rect& parent) const {
  const glm::vec2 anchorLow = parent.min() + parent.size() * _anchorMin;
  const glm::vec2 anchorHigh = parent.min() + parent.size() * _anchorMax;
  // The pivot also picks the reference point between the anchors: anchors at -200 and 200 with
  // pivot 0.5 give 0, to which the anchored position is added.
  const glm::vec2 origin = anchorLow + (anchorHigh - anchorLow) * _pivot + anchoredPosition();
  const Transform& t = transform();
  const glm::vec3 scale = t.localScale();
  // glm fills matrices by column, so the last three values are the translation.
  glm::mat3 m(scale.x, 0, 0, 0, scale.y, 0, origin.x, origin.y, 1);
  const glm::quat rotation = t.localRotation();
  if (rotation == glm::quat(1, 0, 0, 0)) return m;
  // Rotations about x or y show foreshortened, as seen straight on.
  const glm::mat3 turn = glm::mat3_cast(rotation);
  // Only the first two columns change, so the translation stays. Dropping z does the
  // foreshortening: a turn of 60 degrees about y halves the width.
  m[0] = glm::vec3(glm::vec2(turn[0]) * scale.x, 0.0f);
  m[1] = glm::vec3(glm::vec2(turn[1]) * scale.y, 0.0f);
  return m;
}

Rect RectTransform::rect() const { return UiPlacement::Of(gameObject()).rect; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const GameObject* parent = gameObject().parent();
  const Rect parentRect = parent ? UiPlacement::Of(*parent).rect : Rect{};
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // Solves RectIn's size rule for the size delta: 300 wanted in a parent of 800 with anchors 0 and
  // 1 stores -500. The result holds for the present anchors and parent size; changing either later
  // changes the size again.
  _sizeDelta[i] = size - parentRect.size()[i] * (_anchorMax[i] - _anchorMin[i]);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const UiPlacement placement = UiPlacement::Of(gameObject());
  const Rect& r = placement.rect;
  const glm::vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  std::array<glm::vec3, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(placement.ToScreen(corners[i]), 0.0f);
  return out;
}

glm::vec3 RectTransform::TransformPoint(glm::vec2 local) const {
  return glm::vec3(UiPlacement::Of(gameObject()).ToScreen(local), 0.0f);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
  return UiPlacement::Of(gameObject()).ToLocal(screen, local);
}
