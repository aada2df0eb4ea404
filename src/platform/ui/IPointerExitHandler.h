#pragma once
// Hears the pointer leave its object and its children.
#include "platform/ui/PointerEventData.h"

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
