/*
 * Reduces the interactable flag, the pointer's state and the focus to one tint on the target
 * graphic. The setters and pointer handlers change their flag and then call UpdateTransition,
 * which asks StateColor for the colour. Focus also scales the object, and disabling it clears the
 * passing states.
 */
#include "platform/ui/Selectable.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("_interactable", &Selectable::_interactable)
      .Field("_transition", &Selectable::_transition)
      .Field("_targetGraphic", &Selectable::_targetGraphic)
      .Field("_normalColor", &Selectable::_normalColor)
      .Field("_highlightedColor", &Selectable::_highlightedColor)
      .Field("_pressedColor", &Selectable::_pressedColor)
      .Field("_disabledColor", &Selectable::_disabledColor)
      .Field("_focusedColor", &Selectable::_focusedColor);
}

void Selectable::SetInteractable(bool on) {
  _interactable = on;
  UpdateTransition();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::Of(gameObject()).interactable; }

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = _targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  UpdateTransition();
}

// The order of the tests is the priority: disabled beats everything, and focus beats the
// highlight. A press counts only while the pointer is inside, so sliding off a held button drops
// the pressed colour.
glm::vec4 Selectable::StateColor() const {
  if (!IsInteractable()) return _disabledColor;
  if (_pointerDown && _pointerInside) return _pressedColor;
  if (_focused) return _focusedColor;
  if (_pointerInside) return _highlightedColor;
  return _normalColor;
}

// Grown a little as well as tinted: a tint alone is hard to see on a dark or coloured button.
void Selectable::SetFocused(bool on) {
  // Without this return a second call with true would save the grown scale as the unfocused one,
  // and the object would reach 1.08 * 1.08 = 1.1664 times its size.
  if (on == _focused) return;
  _focused = on;
  Transform& t = transform();
  if (on) {
    _unfocusedScale = t.localScale();
    t.SetLocalScale(_unfocusedScale * kFocusedGrowth);
  } else {
    t.SetLocalScale(_unfocusedScale);
  }
  UpdateTransition();
}

void Selectable::UpdateTransition() {
  if (_transition != Transition::ColorTint) return;
  if (Graphic* g = targetGraphic()) g->SetTransitionTint(StateColor());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  _pointerDown = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  _pointerDown = false;
  UpdateTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  _pointerInside = true;
  UpdateTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  _pointerInside = false;
  UpdateTransition();
}

void Selectable::OnDisable() {
  _pointerDown = false;
  SetFocused(false);
  _pointerInside = false;
  if (_transition != Transition::ColorTint) return;
  // This must follow SetFocused, which may tint the graphic with a state colour. White multiplies
  // to no change, so the graphic is left with its own colour.
  if (Graphic* g = targetGraphic()) g->SetTransitionTint(glm::vec4(1.0f));
}
