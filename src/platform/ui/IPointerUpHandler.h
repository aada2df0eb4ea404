#pragma once
// Hears the release of a press it took, wherever the pointer is then.
#include "platform/ui/PointerEventData.h"

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
