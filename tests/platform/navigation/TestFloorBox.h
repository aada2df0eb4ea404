/*
 * Passes a box to the navigation mesh builder, and registers its component under a name that
 * layouts and tests can use.
 */
#pragma once
// Ground for the navigation tests: a box in its object's space, standing in for a collider.
#include <glm/vec3.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/INavMeshGeometry.h"
#include "platform/navigation/NavGeometryBuilder.h"
#include "platform/navigation/NavigationTypes.h"

class TestFloorBox final : public Behaviour, public INavMeshGeometry {
 public:
  glm::vec3 _center{0.0f};
  // Full edge lengths, not half of them: 2 high and centred at height 1 reaches from 0 to 2.
  glm::vec3 _size{1.0f};

  void AppendNavGeometry(NavGeometryBuilder& builder) const override { builder.AddLocalBox(transform(), _center, _size); }

  static void Describe(TypeBuilder<TestFloorBox>& t) {
    t.Field("_center", &TestFloorBox::_center).Field("_size", &TestFloorBox::_size);
  }
};

inline void RegisterNavigationTestTypes() {
  RegisterNavigationTypes();
  TypeRegistry::Instance().Add<TestFloorBox>("TestFloorBox");
}
