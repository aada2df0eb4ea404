#pragma once
// Clips everything drawn below its object to its rectangle (as it lies on the screen; a turned
// rectangle clips to its bounding box), and keeps the pointer from hitting what lies outside it.
// Masks inside masks clip to the overlap.
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class RectMask2D final : public Behaviour {
 public:
  static void Describe(TypeBuilder<RectMask2D>&) {}
};
