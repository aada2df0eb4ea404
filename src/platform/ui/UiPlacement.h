#pragma once
// Where a UI object lies: its rectangle in its own space (canvas units, origin at its pivot) and
// the matrix from that space to screen pixels. Root canvases cover the screen; every object below
// is placed in its parent's rectangle by its RectTransform, and an object without one covers its
// parent's rectangle.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

class Canvas;
class GameObject;
class RectTransform;

struct UiPlacement {
  Rect rect;
  glm::mat3 toScreen{1.0f};

  glm::vec2 ToScreen(glm::vec2 local) const;
  // False when the placement is scaled flat and has no inside.
  bool ToLocal(glm::vec2 screen, glm::vec2& local) const;

  static UiPlacement OfRootCanvas(const Canvas& canvas, glm::vec2 screenSize);
  // A world-space canvas: its own RectTransform's rectangle (100 x 100 without one), left in the
  // canvas's plane (canvas units, origin at its pivot) for its transform to place in the world.
  static UiPlacement OfWorldCanvas(const Canvas& canvas);
  // A child with this RectTransform (null: none).
  static UiPlacement OfChild(const UiPlacement& parent, const RectTransform* child);
  // Computed now from the nearest root canvas above; an object outside any canvas is placed in an
  // empty rectangle at the screen's origin.
  static UiPlacement Of(const GameObject& object);
};
