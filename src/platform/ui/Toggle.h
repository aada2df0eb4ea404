#pragma once
// An on/off box: a click while interactable flips it and raises onValueChanged with the new
// state; its graphic (the check mark) is enabled only while it is on.
#include "platform/assets/WiredEvent.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Toggle>& t);

  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  WiredEvent<bool>& onValueChanged() { return _onValueChanged; }
  Graphic* graphic() const { return _graphic.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();

  bool _isOn = true;
  Ref<Graphic> _graphic;
  WiredEvent<bool> _onValueChanged;
};
