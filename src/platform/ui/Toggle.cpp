/*
 * Clicks and both setters meet in Set, which ignores an unchanged state, otherwise stores it,
 * updates the graphic and raises the event last, so listeners find the graphic already matching.
 */
#include "platform/ui/Toggle.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Graphic.h"

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Inherit<Selectable>()
      .Field("_isOn", &Toggle::_isOn)
      .Field("_graphic", &Toggle::_graphic)
      .Field("_onValueChanged", &Toggle::_onValueChanged);
}

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

// Set skips an unchanged state, so the initial one is shown here.
void Toggle::OnEnable() { ShowState(); }

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  ShowState();
  if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::ShowState() {
  if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}
