/*
 * Looks the chosen primitive up in the shared cache, so renderers of one type draw the same mesh
 * object.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Primitives.h"

std::shared_ptr<const Mesh> MeshRenderer::mesh() const { return Primitives::Get(_mesh); }

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Inherit<Renderer>().Field("_mesh", &MeshRenderer::_mesh);
}
