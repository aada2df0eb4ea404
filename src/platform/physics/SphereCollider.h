#pragma once
// A sphere around its center; a non-uniform scale uses its largest axis.
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<SphereCollider>& t);

 private:
  float _radius = 0.5f;
};
