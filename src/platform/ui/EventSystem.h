#pragma once
// Routes the pointer to the UI. Once a frame, at the start of the Update phase (its execution
// order runs it before the game's Updates), the current event system lays the canvases out and
// finds the top-most raycast target under the pointer, then delivers, in this order:
//   exit / enter  to the objects the pointer left / came over (the target and its parents)
//   down          on a press, to the first object from the target upwards with a down handler
//                 (else a click handler), which then owns the press
//   drag          while held and moving, to the first object with a drag handler at the press;
//                 once the press has moved kDragThreshold pixels its data reads `dragging`
//   scroll        when the wheel turned, to the first object from the target upwards with a
//                 scroll handler
//   up, click     on release: up to the press's owner; click when the click handler under the
//                 pointer is the one the press began on
// Then the keyboard and pads move and press the focus (FocusNavigator).
// Only active and enabled handlers hear anything. Switched off (SetEnabled(false)) it delivers
// nothing; the objects under the pointer then hear exit and the press is forgotten.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerEventData.h"

class EventSystem final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = -1000;
  static constexpr float kDragThreshold = 10.0f;  // screen pixels

  // The most recently enabled event system that is still enabled; only it delivers events.
  static EventSystem* current();
  // Whether the pointer was over a raycast target at the last pass.
  bool IsPointerOverGameObject() const { return static_cast<bool>(_data.pointerEnter); }
  // The selectable the keyboard and pads act on; null when none can be reached.
  Selectable* focus() const { return _focus.focus(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Hover(GameObject* target);
  void Press(GameObject* target);
  void NoteDragging();
  void Drag();
  void Scroll(GameObject* target);
  void Release(GameObject* target);

  PointerEventData _data;
  std::vector<Ref<GameObject>> _hovered;  // the target and its parents, target first
  Ref<GameObject> _clickTarget;
  Ref<GameObject> _dragTarget;
  bool _hasPosition = false;
  FocusNavigator _focus;
};
