#pragma once
// Hears the press of the pointer on its object (or a child without a handler of its own).
#include "platform/ui/PointerEventData.h"

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
