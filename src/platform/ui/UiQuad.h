#pragma once
// An axis-aligned textured quad of a UI mesh, before it becomes two triangles: positions and
// texture coordinates at its bottom-left and top-right corners.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UIVertex.h"

struct UiQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f, 1.0f};
  glm::vec2 uvMax{1.0f, 0.0f};

  // Covers `r`; a rectangle of negative size is turned round and its texture mirrored.
  static UiQuad Covering(const Rect& r, glm::vec2 uvAtMin, glm::vec2 uvAtMax);
  // The part inside `clip`, texture coordinates following; false when nothing is left.
  bool ClipTo(const Rect& clip);
  // Appends two triangles: bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left.
  void AppendTo(std::vector<UIVertex>& out, glm::u8vec4 color) const;
};
