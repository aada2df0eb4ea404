/*
 * Works out a UI object's rectangle and its matrix to the screen by composing placements from the
 * top of the hierarchy down. Of climbs the parents to find the canvas to start from, then applies
 * OfChild once for each level on the way back. Nothing is cached.
 */
#include "platform/ui/UiPlacement.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

glm::vec2 UiPlacement::ToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }

bool UiPlacement::ToLocal(glm::vec2 screen, glm::vec2& local) const {
  // A flat matrix has no inverse; `local` is then left untouched.
  if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
  return true;
}

UiPlacement UiPlacement::OfRootCanvas(const Canvas& canvas, glm::vec2 screenSize) {
  const float scale = canvas.ScaleFactorFor(screenSize);
  const glm::vec2 size = screenSize / scale;
  UiPlacement p;
  p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  // The third column is the offset, putting the origin at the screen's centre. For 1920 x 1080 at
  // scale 2 the rectangle is 960 x 540, and its corner (-480, -270) lands on pixel (0, 0).
  p.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, screenSize.x * 0.5f, screenSize.y * 0.5f, 1);
  return p;
}

UiPlacement UiPlacement::OfWorldCanvas(const Canvas& canvas) {
  // Its anchored position is where the transform stands in the world, not an offset in a parent.
  const RectTransform* rect = canvas.GetComponent<RectTransform>();
  const glm::vec2 size = rect ? rect->sizeDelta() : glm::vec2(100.0f);
  const glm::vec2 corner = -(rect ? rect->pivot() : glm::vec2(0.5f)) * size;
  UiPlacement p;
  p.rect = {corner.x, corner.y, size.x, size.y};
  return p;
}

UiPlacement UiPlacement::OfChild(const UiPlacement& parent, const RectTransform* child) {
  if (!child) return parent;
  return {child->RectIn(parent.rect), parent.toScreen * child->LocalToParent(parent.rect)};
}

UiPlacement UiPlacement::Of(const GameObject& object) {
  std::vector<const GameObject*> chain;  // object first, the top of its hierarchy last
  size_t rootCanvas = SIZE_MAX;
  for (const GameObject* go = &object; go; go = go->parent()) {
    // Each canvas further up overwrites the index, so the outermost one wins.
    if (go->GetComponent<Canvas>()) rootCanvas = chain.size();
    chain.push_back(go);
  }
  UiPlacement placement;
  size_t start = chain.size();
  if (rootCanvas != SIZE_MAX) {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    placement = OfRootCanvas(*chain[rootCanvas]->GetComponent<Canvas>(), screen);
    start = rootCanvas;
  }
  // The canvas itself is already placed, so this begins just below it and does nothing when
  // `object` is that canvas.
  for (size_t i = start; i-- > 0;) placement = OfChild(placement, chain[i]->GetComponent<RectTransform>());
  return placement;
}
