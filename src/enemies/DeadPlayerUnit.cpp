/*
 * Dresses the body in the given material, places it, then adds one fixed upward force and one
 * fixed torque, so the throw has no sideways push.
 */
#include "enemies/DeadPlayerUnit.h"

#include <utility>

#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace App::GameScene::Entities {

namespace {
constexpr glm::vec3 kThrow{0.0f, 10000.0f, 0.0f};
constexpr glm::vec3 kSpin{22000.0f, 43000.0f, 46000.0f};
}  // namespace

void DeadPlayerUnit::Initialize(std::shared_ptr<Material> material, const glm::vec3& position) {
  if (_renderer) _renderer->SetSharedMaterial(std::move(material));
  transform().SetPosition(position);
  // Without a rigidbody the body still gets its material and place; it just stays unthrown.
  if (!_rigidbody) return;
  _rigidbody->AddForce(kThrow);
  _rigidbody->AddTorque(kSpin);
}

void DeadPlayerUnit::Describe(TypeBuilder<DeadPlayerUnit>& t) {
  t.Field("_renderer", &DeadPlayerUnit::_renderer).Field("_rigidbody", &DeadPlayerUnit::_rigidbody);
}

}  // namespace App::GameScene::Entities
