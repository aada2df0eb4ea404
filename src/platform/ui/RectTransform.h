#pragma once
// The layout rectangle of a UI object, placed inside its parent's rectangle:
//   anchors (fractions of the parent's rectangle), a pivot (fraction of its own), a size delta
//   (its size beyond the anchors' span) and an anchored position (the pivot's offset from the
//   anchors' reference point).
// The anchored position is the Transform's local x and y, and the Transform's local scale and
// rotation scale and turn the rectangle about its pivot, so transform tweens and animations move
// UI objects too. Sizes and positions are canvas units; corners are screen pixels.
#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

template <class T>
class TypeBuilder;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  static void Describe(TypeBuilder<RectTransform>& t);

  glm::vec2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(glm::vec2 v) { _anchorMin = v; }
  glm::vec2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(glm::vec2 v) { _anchorMax = v; }
  glm::vec2 pivot() const { return _pivot; }
  void SetPivot(glm::vec2 v) { _pivot = v; }
  glm::vec2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  // Its rectangle in its own space, origin at the pivot.
  Rect rect() const;
  // Gives the rectangle this size along one axis whatever the anchors' span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Screen-pixel corners: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // A point of its own space in screen pixels (z 0).
  glm::vec3 TransformPoint(glm::vec2 local) const;
  // A screen point in its own space; false when the rectangle is scaled flat.
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;

  // The layout rule, given the parent's rectangle.
  Rect RectIn(const Rect& parent) const;
  glm::mat3 LocalToParent(const Rect& parent) const;

 private:
  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _sizeDelta{100.0f};
};
