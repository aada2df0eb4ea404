#pragma once
// A screen-space layer of UI drawn over the scene. Root canvases (no canvas above them) cover the
// screen and are drawn in ascending sort order, equal orders in hierarchy order; within a canvas
// objects are drawn in hierarchy order, so later siblings lie on top. A canvas below another one
// is laid out and drawn as part of it; disabling any canvas hides everything below it.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

class Canvas final : public Behaviour {
 public:
  static void Describe(TypeBuilder<Canvas>& t);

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
  static std::vector<Ref<Canvas>> _live;
};
