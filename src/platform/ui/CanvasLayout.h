#pragma once
// The canvases of the loaded scenes laid out for one moment: every enabled graphic of an active
// object under an enabled root canvas of one render mode, in drawing order (top-most last), with
// its placement, its canvas-group state, its canvas's scale and its root canvas. Screen-space
// placements end in screen pixels; world-space ones in the plane of their root canvas's own
// rectangle, which the canvas's transform puts into the world. Laying out also brings every selectable's
// transition up to date. Graphics below a RectMask2D carry the screen rectangle they are clipped to.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPlacement.h"

class GameObject;

class CanvasLayout {
 public:
  struct Entry {
    Ref<Graphic> graphic;
    UiPlacement placement;
    CanvasGroup::State group;
    float pixelsPerUnit = 1.0f;
    bool clipped = false;  // below a RectMask2D: drawn and hit only inside `clip`
    Rect clip;             // screen pixels (world space: the root canvas's plane)
    const Canvas* root = nullptr;
  };

  void Build(glm::vec2 screenSize, Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay);
  const std::vector<Entry>& entries() const { return _entries; }
  // The top-most graphic under a screen point that is a raycast target in a subtree that blocks
  // raycasts; null when there is none.
  Graphic* Raycast(glm::vec2 screenPoint) const;

 private:
  static std::vector<Canvas*> RootCanvases(Canvas::RenderMode mode);
  // Root canvases pass their placement; everything below is placed in the placement above.
  struct Inherited {
    UiPlacement placement;
    CanvasGroup::State group;
    float pixelsPerUnit = 1.0f;
    bool clipped = false;
    Rect clip;
    const Canvas* root = nullptr;
  };
  void Visit(GameObject& object, const UiPlacement* rootPlacement, const Inherited& above);

  std::vector<Entry> _entries;
};
