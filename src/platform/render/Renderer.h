#pragma once
// Base of the components that draw a mesh with a material; drawn while enabled on an active object.
//   sharedMaterial()  the material as loaded: a change shows on every renderer that uses it
//   material()        this renderer's own material, copied from the shared one on first use
#include <memory>

#include "platform/core/Behaviour.h"

class Material;
class Mesh;
template <class T>
class TypeBuilder;

class Renderer : public Behaviour {
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Copies the shared material (or a plain white one) on first call; later calls return that copy.
  std::shared_ptr<Material> material();
  // Makes `material` this renderer's own; null draws with the default material.
  void SetMaterial(std::shared_ptr<Material> material);
  // What a frame draws with: the material, or the default one when there is none.
  const Material& drawnMaterial() const;

  // The mesh as it looks now (blend shapes applied for skinned meshes).
  virtual std::shared_ptr<const Mesh> drawnMesh() = 0;

  static void Describe(TypeBuilder<Renderer>& t);

 protected:
  Renderer() = default;

 private:
  std::shared_ptr<Material> _material;
  bool _ownsMaterial = false;
};
