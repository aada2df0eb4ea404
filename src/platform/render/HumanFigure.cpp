/*
 * Builds a jointed figure from primitive meshes as a tree of objects. Joints carry only a
 * position, while each visible shape sits on a leaf child with its own scale, so stretching a box
 * never distorts the joints below it. Awake starts the build with the component's colour and
 * girth, and Build can also be called directly on any transform.
 */
#include "platform/render/HumanFigure.h"

#include <memory>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

struct Part {
  const char* name;
  glm::vec3 position;
};

// One material serves the visors of all figures, so a change to it shows on each of them.
const std::shared_ptr<Material>& VisorMaterial() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>(glm::vec4(0.12f, 0.13f, 0.18f, 1.0f));
  return material;
}

GameObject* Joint(Transform& parent, const char* name, const glm::vec3& position) {
  GameObject* joint = GameObject::Create(name, &parent);
  joint->transform().SetLocalPosition(position);
  return joint;
}

// A shape on a child of `joint`, offset from the joint's pivot.
void Shape(GameObject& joint, const std::string& name, PrimitiveType type, const glm::vec3& offset, const glm::vec3& scale,
           const std::shared_ptr<Material>& material) {
  GameObject* shape = GameObject::Create(name, &joint.transform());
  shape->transform().SetLocalPosition(offset);
  shape->transform().SetLocalScale(scale);
  auto* renderer = shape->AddComponent<MeshRenderer>();
  renderer->SetMesh(type);
  renderer->SetSharedMaterial(material);
}

void Limb(Transform& parent, const Part& part, float length, float thickness, const std::shared_ptr<Material>& body) {
  GameObject* joint = Joint(parent, part.name, part.position);
  // The capsule is 2 units long at scale 1; half its length hangs below the pivot's middle.
  Shape(*joint, std::string(part.name) + "Mesh", PrimitiveType::Capsule, {0, -length / 2, 0},
        {thickness, length / 2, thickness}, body);
}

}  // namespace

GameObject* HumanFigure::Build(Transform& parent, const glm::vec4& bodyColor, float girth) {
  const auto body = std::make_shared<Material>(bodyColor);
  body->SetFloat(Material::RimLight, 1.6f);  // figures stand out of dark scenes by their edges
  GameObject* hips = Joint(parent, kHips, {0, 0.9f, 0});
  Shape(*hips, "HipsMesh", PrimitiveType::Box, {0, 0, 0}, {0.36f * girth, 0.2f, 0.22f * girth}, body);

  GameObject* spine = Joint(hips->transform(), kSpine, {0, 0.1f, 0});
  Shape(*spine, "SpineMesh", PrimitiveType::Box, {0, 0.25f, 0}, {0.42f * girth, 0.5f, 0.26f * girth}, body);
  GameObject* head = Joint(spine->transform(), kHead, {0, 0.55f, 0});
  // Head and visor ignore girth. The visor's front face reaches z = 0.16, just beyond the sphere's
  // 0.15, which keeps it visible.
  Shape(*head, "HeadMesh", PrimitiveType::Sphere, {0, 0.15f, 0}, glm::vec3(0.3f), body);
  Shape(*head, "Visor", PrimitiveType::Box, {0, 0.17f, 0.12f}, {0.2f, 0.07f, 0.08f}, VisorMaterial());
  // Offset and thickness scale together, so the arm's inner side (0.27 - 0.06 = 0.21) meets the
  // torso's half width at any girth.
  Limb(spine->transform(), {kArmL, {-0.27f * girth, 0.48f, 0}}, 0.6f, 0.12f * girth, body);
  Limb(spine->transform(), {kArmR, {0.27f * girth, 0.48f, 0}}, 0.6f, 0.12f * girth, body);
  // The hip joint is at 0.9 - 0.05 = 0.85, so a 0.84 leg ends 0.01 above the ground.
  Limb(hips->transform(), {kLegL, {-0.1f * girth, -0.05f, 0}}, 0.84f, 0.16f * girth, body);
  Limb(hips->transform(), {kLegR, {0.1f * girth, -0.05f, 0}}, 0.84f, 0.16f * girth, body);
  return hips;
}

void HumanFigure::Awake() {
  if (!transform().Find(kHips)) Build(transform(), _bodyColor, _girth);
}

void HumanFigure::Describe(TypeBuilder<HumanFigure>& t) {
  t.Field("_bodyColor", &HumanFigure::_bodyColor).Field("_girth", &HumanFigure::_girth);
}
