#pragma once
// Builds UI in code for the tests: a root canvas on the 540x960 headless screen, scaled from the
// 1080x1920 reference (so a canvas unit is half a pixel), and rectangles under it.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Objects.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace UiScene {

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  Screen::SetSize(540, 960);
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<CanvasScaler>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

// A rectangle of `size` canvas units centred `offset` from its parent's centre.
inline RectTransform* MakeRect(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 offset = {}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return rt;
}

template <class T>
T* MakeWith(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 offset = {}) {
  return MakeRect(name, parent, size, offset)->gameObject().template AddComponent<T>();
}

// Screen pixels of a canvas point given from the canvas's centre.
inline glm::vec2 ScreenOf(glm::vec2 canvasOffset) { return glm::vec2(270.0f, 480.0f) + canvasOffset * 0.5f; }

}  // namespace UiScene
