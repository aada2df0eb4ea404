#pragma once
// A push button: a click (press and release over it) while it is interactable raises clicked(),
// whose listeners are added in code or wired in data (its data name is "_onClick"). The game's
// QuillButton filters these raw clicks into its own OnClick().
#include "platform/assets/WiredEvent.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Button>& t);

  WiredEvent<>& clicked() { return _onClick; }
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  WiredEvent<> _onClick;
};
