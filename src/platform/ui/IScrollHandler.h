#pragma once
// Hears the mouse wheel while the pointer is over its object.
#include "platform/ui/PointerEventData.h"

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& eventData) = 0;
};
