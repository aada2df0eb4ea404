#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

std::vector<Canvas*> CanvasLayout::RootCanvases() {
  std::vector<Canvas*> canvases;
  Runtime& runtime = Runtime::Current();
  for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      root->Walk(
          [&](GameObject& go) {
            Canvas* canvas = go.GetComponent<Canvas>();
            if (!canvas) return true;
            if (canvas->enabled()) canvases.push_back(canvas);
            return false;  // what lies below belongs to this canvas
          },
          false);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

void CanvasLayout::Build(glm::vec2 screenSize) {
  _entries.clear();
  for (Canvas* canvas : RootCanvases()) {
    const UiPlacement placement = UiPlacement::OfRootCanvas(*canvas, screenSize);
    Visit(canvas->gameObject(), &placement, placement, {}, canvas->ScaleFactorFor(screenSize));
  }
}

// One pass over each object's components finds everything the layout needs of it.
void CanvasLayout::Visit(GameObject& object, const UiPlacement* rootPlacement, const UiPlacement& above,
                         const CanvasGroup::State& groupAbove, float pixelsPerUnit) {
  const size_t first = _entries.size();
  const RectTransform* rect = nullptr;
  CanvasGroup::State group = groupAbove;
  for (const auto& owned : object.components()) {
    Component* component = owned.get();
    if (component == &object.transform() || component->IsDestroyed()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(component)) {
      rect = rt;
    } else if (auto* canvas = dynamic_cast<Canvas*>(component)) {
      if (canvas->enabled()) continue;
      _entries.resize(first);  // a disabled canvas hides its object and everything below
      return;
    } else if (auto* canvasGroup = dynamic_cast<CanvasGroup*>(component)) {
      group = canvasGroup->Apply(group);
    } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      if (graphic->isActiveAndEnabled()) _entries.emplace_back().graphic = graphic;
    } else if (auto* selectable = dynamic_cast<Selectable*>(component)) {
      if (selectable->isActiveAndEnabled()) selectable->UpdateTransition();
    }
  }
  const UiPlacement placement = rootPlacement ? *rootPlacement : UiPlacement::OfChild(above, rect);
  for (size_t i = first; i < _entries.size(); ++i) {
    _entries[i].placement = placement;
    _entries[i].group = group;
    _entries[i].pixelsPerUnit = pixelsPerUnit;
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.activeSelf()) Visit(child, nullptr, placement, group, pixelsPerUnit);
  }
}

Graphic* CanvasLayout::Raycast(glm::vec2 screenPoint) const {
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    Graphic* graphic = it->graphic.get();
    if (!graphic || !graphic->raycastTarget() || !it->group.blocksRaycasts) continue;
    glm::vec2 local;
    if (it->placement.ToLocal(screenPoint, local) && it->placement.rect.Contains(local)) return graphic;
  }
  return nullptr;
}
