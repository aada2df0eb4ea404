#pragma once
// Hears a click: a press and its release both over its object.
#include "platform/ui/PointerEventData.h"

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
