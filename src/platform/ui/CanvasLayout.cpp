/*
 * Flattens the live canvases into one list of graphics in drawing order, then answers hit tests by
 * reading that list backwards. Build sorts the root canvases of one render mode and has Visit walk
 * each hierarchy depth first. Placement, group state, glyph scale and clip rectangle go down the
 * walk by value, so what a child changes cannot leak to its siblings. Raycast reads what the last
 * Build left, so a change in the hierarchy shows there after another Build.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiClip.h"

namespace {

bool HasCanvasAbove(const GameObject& object) {
  for (const GameObject* up = object.parent(); up; up = up->parent()) {
    if (up->GetComponent<Canvas>()) return true;  // enabled or not: a disabled one hides its subtree
  }
  return false;
}

// Where an object stands in hierarchy order: its scene, then the sibling indices from its root.
std::vector<size_t> HierarchyKey(const GameObject& object, Runtime& runtime) {
  // Collected from the object up to its root and reversed at the end, so vector comparison starts
  // at the scene. Child 2 of child 0 of the second root in the active scene pushes 2, 0, 1, 0 and
  // ends as {0, 1, 0, 2}.
  std::vector<size_t> key;
  const GameObject* at = &object;
  for (; at->parent(); at = at->parent()) {
    const GameObject& parent = *at->parent();
    for (size_t i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i) == at) key.push_back(i);
    }
  }
  const Scene* scene = at->scene();
  const std::vector<GameObject*> roots = scene ? scene->GetRootGameObjects() : std::vector<GameObject*>{};
  // An object without a scene searches an empty list and gets 0; one that is not among the roots
  // gets the number of roots, which sorts it after them.
  key.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
  // At equal sorting order the active scene's canvases come first, so those of other scenes are
  // drawn over them.
  key.push_back(scene == &runtime.activeScene() ? 0 : 1);
  std::reverse(key.begin(), key.end());
  return key;
}

enum class UiRole { None, Rect, Canvas, Group, Mask, Graphic, Selectable };

// What the layout does with a component follows from its type alone, so the casts run once per
// type rather than for every component of every canvas twice a frame.
UiRole RoleOf(const Component& component) {
  // The casts are tried in order and the first match wins. A new role needs a cast here and a case
  // in Visit's switch.
  static std::unordered_map<const std::type_info*, UiRole> roles;
  const std::type_info* type = &typeid(component);
  if (const auto found = roles.find(type); found != roles.end()) return found->second;
  UiRole role = UiRole::None;
  if (dynamic_cast<const RectTransform*>(&component)) {
    role = UiRole::Rect;
  } else if (dynamic_cast<const Canvas*>(&component)) {
    role = UiRole::Canvas;
  } else if (dynamic_cast<const CanvasGroup*>(&component)) {
    role = UiRole::Group;
  } else if (dynamic_cast<const RectMask2D*>(&component)) {
    role = UiRole::Mask;
  } else if (dynamic_cast<const Graphic*>(&component)) {
    role = UiRole::Graphic;
  } else if (dynamic_cast<const Selectable*>(&component)) {
    role = UiRole::Selectable;
  }
  roles.emplace(type, role);
  return role;
}

}  // namespace

std::vector<Canvas*> CanvasLayout::RootCanvases(Canvas::RenderMode mode) {
  Runtime& runtime = Runtime::Current();
  std::vector<std::pair<std::vector<size_t>, Canvas*>> roots;
  for (Canvas* canvas : Canvas::Live()) {
    // A nested canvas is left out because Visit reaches it through its root; listing it here too
    // would draw its graphics twice. A disabled root still passes and is dropped in Visit.
    if (canvas->renderMode() != mode || HasCanvasAbove(canvas->gameObject())) continue;
    roots.emplace_back(HierarchyKey(canvas->gameObject(), runtime), canvas);
  }
  // Lowest sorting order first, since later entries are drawn on top. Orders 5, 0, 0 become 0, 0,
  // 5, with the two zeros settled by their hierarchy keys.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder() != b.second->sortingOrder()) return a.second->sortingOrder() < b.second->sortingOrder();
    return a.first < b.first;
  });
  std::vector<Canvas*> canvases;
  for (const auto& [key, canvas] : roots) canvases.push_back(canvas);
  return canvases;
}

void CanvasLayout::Build(glm::vec2 screenSize, Canvas::RenderMode mode) {
  _entries.clear();
  const bool world = mode == Canvas::RenderMode::WorldSpace;
  for (Canvas* canvas : RootCanvases(mode)) {
    const UiPlacement placement = world ? UiPlacement::OfWorldCanvas(*canvas) : UiPlacement::OfRootCanvas(*canvas, screenSize);
    // A sign's glyphs are rasterised one pixel per canvas unit: its font size says how sharp.
    const float pixelsPerUnit = world ? 1.0f : canvas->ScaleFactorFor(screenSize);
    // A non-null placement marks the object as a root: Visit then takes it as it stands and leaves
    // the object's own scale out of the glyph size. The walk starts with a default group state and
    // no clip.
    Visit(canvas->gameObject(), &placement, {placement, {}, pixelsPerUnit, false, {}, canvas});
  }
}

// One pass over each object's components finds everything the layout needs of it.
void CanvasLayout::Visit(GameObject& object, const UiPlacement* rootPlacement, const Inherited& above) {
  // Marks where this object's own graphics begin. They are added bare and filled in after the
  // component loop, because a graphic may be listed before the rectangle or group that affects it.
  const size_t first = _entries.size();
  const RectTransform* rect = nullptr;
  Inherited here = above;
  bool masks = false;
  for (const auto& owned : object.components()) {
    Component* component = owned.get();
    if (component == &object.transform() || component->IsDestroyed()) continue;
    switch (RoleOf(*component)) {
      case UiRole::None:
        break;
      case UiRole::Rect:
        rect = static_cast<RectTransform*>(component);
        break;
      case UiRole::Canvas:
        if (static_cast<Canvas*>(component)->enabled()) break;
        _entries.resize(first);  // a disabled canvas hides its object and everything below
        return;
      case UiRole::Group:
        // Each group is applied to the result of the one before, starting from the state inherited
        // from the parents.
        here.group = static_cast<CanvasGroup*>(component)->Apply(here.group);
        break;
      case UiRole::Mask:
        masks = masks || static_cast<RectMask2D*>(component)->isActiveAndEnabled();
        break;
      case UiRole::Graphic:
        if (auto* graphic = static_cast<Graphic*>(component); graphic->isActiveAndEnabled()) _entries.emplace_back().graphic = graphic;
        break;
      case UiRole::Selectable:
        if (auto* selectable = static_cast<Selectable*>(component); selectable->isActiveAndEnabled()) selectable->UpdateTransition();
        break;
    }
  }
  // Without a RectTransform, OfChild receives null for the rectangle.
  here.placement = rootPlacement ? *rootPlacement : UiPlacement::OfChild(above.placement, rect);
  if (!rootPlacement) {
    // Text enlarged by its object's scale is rasterised at the size it is drawn, so it stays
    // sharp; a scale below 1 (a window opening or closing) keeps the glyphs it had.
    const glm::vec3 scale = object.transform().localScale();
    // The smaller axis counts, and its sign does not: scale (2, 3) doubles the value, (-2, 2) does
    // too, and (0.5, 0.5) leaves it alone. Factors multiply down the tree, so 2 under 1.5 gives 3.
    here.pixelsPerUnit *= std::max(1.0f, std::min(std::abs(scale.x), std::abs(scale.y)));
  }
  // No child has been visited yet, so the range holds this object's graphics alone. The clip is
  // still the inherited one: a mask does not clip graphics on its own object, which is why this
  // loop must come before the mask is applied.
  for (size_t i = first; i < _entries.size(); ++i) {
    _entries[i].placement = here.placement;
    _entries[i].group = here.group;
    _entries[i].pixelsPerUnit = here.pixelsPerUnit;
    _entries[i].clipped = here.clipped;
    _entries[i].clip = here.clip;
    _entries[i].root = here.root;
  }
  if (masks) {
    const Rect& r = here.placement.rect;
    // All four corners are mapped, since a turned rectangle cannot be bounded from two. The clip
    // is the box around them, so a turned mask clips to its bounding box.
    const glm::vec2 corners[4] = {here.placement.ToScreen(r.min()), here.placement.ToScreen({r.x, r.y + r.height}),
                                  here.placement.ToScreen(r.max()), here.placement.ToScreen({r.x + r.width, r.y})};
    const Rect bounds = UiClip::Bounds(corners);
    // Nested masks can only narrow the clip: a span of 0..100 above and 50..150 here leaves
    // 50..100.
    here.clip = here.clipped ? UiClip::Intersect(here.clip, bounds) : bounds;
    here.clipped = true;
  }
  // Children follow their parent's graphics in sibling order, so they are drawn over the parent
  // and later siblings over earlier ones. Testing activeSelf is enough, as the walk does not go
  // below an inactive child.
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.activeSelf()) Visit(child, nullptr, here);
  }
}

Graphic* CanvasLayout::Raycast(glm::vec2 screenPoint) const {
  // Last drawn is top-most, so the first match from the back is the answer. After a world-space
  // Build the point must be given in the root canvas's plane, like the placements.
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    // The reference may have become null since Build if the graphic was destroyed.
    Graphic* graphic = it->graphic.get();
    if (!graphic || !graphic->raycastTarget() || !it->group.blocksRaycasts) continue;
    if (it->clipped && !it->clip.Contains(screenPoint)) continue;
    glm::vec2 local;
    // When ToLocal fails, the short circuit keeps `local` from being read.
    if (it->placement.ToLocal(screenPoint, local) && it->placement.rect.Contains(local)) return graphic;
  }
  return nullptr;
}
