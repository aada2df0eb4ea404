#pragma once
// A low-poly human figure made of primitives, about 1.8 units tall with its feet at the root's
// origin, facing +Z. Each joint is its own object with its pivot at the joint, so rotating it
// about its local X axis swings the limb: a positive angle moves the lower end of a hanging limb
// backward (toward -Z), a negative one forward. Local positions under each parent:
//
//   <root>
//     Hips    (0, 0.9, 0)          pelvis box 0.36 x 0.2 x 0.22
//       Spine (0, 0.1, 0)          waist; torso box 0.42 x 0.5 x 0.26 above it
//         Head  (0, 0.55, 0)       neck; head sphere 0.3 across, dark visor on its +Z side
//         ArmL  (-0.27, 0.48, 0)   shoulder; arm capsule 0.12 thick, 0.6 long, hanging down
//         ArmR  ( 0.27, 0.48, 0)
//       LegL  (-0.1, -0.05, 0)     hip joint; leg capsule 0.16 thick, 0.84 long, hanging down
//       LegR  ( 0.1, -0.05, 0)
//
// Widths (X and Z) scale with the girth. Each shape is on a child of its joint named
// "<Joint>Mesh" (the visor: "Visor" under Head); all body parts share one material of the body
// colour, so the first renderer of the figure (HipsMesh) carries it.
// Left is -X: the figure faces +Z, and +X is its right.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

class GameObject;
class Transform;
template <class T>
class TypeBuilder;

class HumanFigure final : public Component {
 public:
  static constexpr const char* kHips = "Hips";
  static constexpr const char* kSpine = "Spine";
  static constexpr const char* kHead = "Head";
  static constexpr const char* kArmL = "ArmL";
  static constexpr const char* kArmR = "ArmR";
  static constexpr const char* kLegL = "LegL";
  static constexpr const char* kLegR = "LegR";

  // Builds the figure under `parent`; returns Hips.
  static GameObject* Build(Transform& parent, const glm::vec4& bodyColor, float girth = 1.0f);

  // Builds the figure under this object unless it already has its Hips (a copy of a built one).
  void Awake() override;

  static void Describe(TypeBuilder<HumanFigure>& t);

 private:
  glm::vec4 _bodyColor{0.95f, 0.55f, 0.2f, 1.0f};
  float _girth = 1.0f;
};
