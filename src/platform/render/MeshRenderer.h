#pragma once
// Draws one of the procedural meshes: {"type": "MeshRenderer", "_mesh": "Box", "_material": {"asset": ...}}.
#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"

class MeshRenderer final : public Renderer {
 public:
  PrimitiveType meshType() const { return _mesh; }
  void SetMesh(PrimitiveType type) { _mesh = type; }
  std::shared_ptr<const Mesh> mesh() const;
  std::shared_ptr<const Mesh> drawnMesh() override { return mesh(); }

  static void Describe(TypeBuilder<MeshRenderer>& t);

 private:
  PrimitiveType _mesh = PrimitiveType::Box;
};
