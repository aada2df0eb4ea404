#pragma once
// Hears the pointer come over its object or one of its children.
#include "platform/ui/PointerEventData.h"

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
