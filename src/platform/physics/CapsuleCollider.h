#pragma once
// A capsule along one local axis: `height` is end to end, caps included; a height below twice the
// radius gives a sphere. The radius scales with the larger of the two other axes.
#include "platform/assets/EnumNames.h"
#include "platform/physics/Collider.h"

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
NOZZLE_ENUM_NAMES(CapsuleDirection, {CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"});

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  CapsuleDirection direction() const { return _direction; }
  void SetDirection(CapsuleDirection direction);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<CapsuleCollider>& t);

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  CapsuleDirection _direction = CapsuleDirection::Y;
};
