#pragma once
// Clipping of UI triangles to a screen rectangle: the parts inside keep their texture
// coordinates and colours, interpolated along the cut edges.
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Rect.h"

namespace UiClip {

// The screen bounds of a placed rectangle.
Rect Bounds(const glm::vec2 corners[4]);
// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
// Appends the parts of the triangles (every three vertices one) that lie inside `clip`.
void AppendClipped(const std::vector<Vertex2D>& triangles, const Rect& clip, std::vector<Vertex2D>& out);

}  // namespace UiClip
