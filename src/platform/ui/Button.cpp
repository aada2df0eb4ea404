/*
 * Passes a pointer click on to _onClick, unless the button is disabled, inactive or not
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/assets/TypeRegistry.h"

void Button::Describe(TypeBuilder<Button>& t) { t.Inherit<Selectable>().Field("_onClick", &Button::_onClick); }

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Invoke();
}
