#pragma once
// Hears every move of the pointer while a press that began over its object is held.
#include "platform/ui/PointerEventData.h"

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
