#pragma once
// A layer of UI. A screen-space root canvas (no canvas above it) covers the screen and is drawn
// over the scene, in ascending sort order, equal orders in hierarchy order; within a canvas
// objects are drawn in hierarchy order, so later siblings lie on top. A canvas below another one
// is laid out and drawn as part of it; disabling any canvas hides everything below it.
// A world-space root canvas is a sign in the scene instead: its own RectTransform's rectangle,
// one canvas unit per unit of its transform (scale it down, e.g. 0.01), drawn with the scene's
// depth so that what stands in front of it hides it. It takes no pointer events.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

class Canvas final : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  static void Describe(TypeBuilder<Canvas>& t);

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }

  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Screen pixels per canvas unit: from the CanvasScaler beside it, else 1.
  float ScaleFactorFor(glm::vec2 screenSize) const;
  // The enabled canvases on active objects, so the layout need not walk the whole scene.
  static std::vector<Canvas*> Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _sortingOrder = 0;
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  static std::vector<Ref<Canvas>> _live;
};

NOZZLE_ENUM_NAMES(Canvas::RenderMode, {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {Canvas::RenderMode::WorldSpace, "WorldSpace"});
