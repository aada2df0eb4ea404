#pragma once
// The canvases of the loaded scenes laid out for one moment: every enabled graphic of an active
// object under an enabled root canvas, in drawing order (top-most last), with its placement, its
// canvas-group state and its canvas's scale. Laying out also brings every selectable's
// transition up to date. Graphics below a RectMask2D carry the screen rectangle they are clipped to.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPlacement.h"

class Canvas;
class GameObject;

class CanvasLayout {
 public:
  struct Entry {
    Ref<Graphic> graphic;
    UiPlacement placement;
    CanvasGroup::State group;
    float pixelsPerUnit = 1.0f;
    bool clipped = false;  // below a RectMask2D: drawn and hit only inside `clip`
    Rect clip;             // screen pixels
  };

  void Build(glm::vec2 screenSize);
  const std::vector<Entry>& entries() const { return _entries; }
  // The top-most graphic under a screen point that is a raycast target in a subtree that blocks
  // raycasts; null when there is none.
  Graphic* Raycast(glm::vec2 screenPoint) const;

 private:
  static std::vector<Canvas*> RootCanvases();
  // Root canvases pass their placement; everything below is placed in the placement above.
  struct Inherited {
    UiPlacement placement;
    CanvasGroup::State group;
    float pixelsPerUnit = 1.0f;
    bool clipped = false;
    Rect clip;
  };
  void Visit(GameObject& object, const UiPlacement* rootPlacement, const Inherited& above);

  std::vector<Entry> _entries;
};
