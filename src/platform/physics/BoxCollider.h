#pragma once
// A box of the given edge lengths around its center.
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
 public:
  glm::vec3 size() const { return _size; }
  void SetSize(const glm::vec3& size);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<BoxCollider>& t);

 private:
  glm::vec3 _size{1.0f};
};
