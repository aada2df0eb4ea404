/*
 * Tracks whether a renderer's material is shared or its own, cloning it only when a caller asks
 * for one to change.
 */
#include "platform/render/Renderer.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"

namespace {
const Material& DefaultMaterial() {
  static const Material material(glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
  return material;
}
}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  // The next material() call must clone again, or edits would reach every user of this material.
  _ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (!_ownsMaterial) {
    _material = _material ? _material->Clone() : DefaultMaterial().Clone();
    _ownsMaterial = true;
  }
  return _material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  // Null is not owned, so a later material() call clones the default instead of returning null.
  _ownsMaterial = _material != nullptr;
}

const Material& Renderer::drawnMaterial() const { return _material ? *_material : DefaultMaterial(); }

void Renderer::Describe(TypeBuilder<Renderer>& t) { t.Field("_material", &Renderer::_material); }
