/*
 * Lays out the world-space canvases and gathers their graphics into one list of triangles in world
 * coordinates. Collect empties the list, then clips each graphic in its canvas's plane and hands
 * it to Append, which transforms the vertices and merges neighbours with equal textures.
 */
#include "platform/ui/WorldCanvasList.h"

#include <glm/mat4x4.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiClip.h"

void WorldCanvasList::Collect(FontLibrary& fonts) {
  _layout.Build({}, Canvas::RenderMode::WorldSpace);
  _list.Clear();
  _textures.clear();
  for (const CanvasLayout::Entry& entry : _layout.entries()) {
    Graphic* graphic = entry.graphic.get();
    if (!graphic || !entry.root || entry.group.alpha <= 0.0f) continue;
    const MeshContext context{entry.placement.rect, entry.pixelsPerUnit, &fonts};
    const std::vector<Vertex2D>* vertices = &graphic->ScreenVertices(entry.placement, entry.group.alpha, context);
    if (entry.clipped) {
      // One scratch buffer is enough, because Append copies the vertices before the next entry
      // reuses it.
      _clipped.clear();
      UiClip::AppendClipped(*vertices, entry.clip, _clipped);
      vertices = &_clipped;
    }
    if (vertices->empty()) continue;
    Append(*vertices, entry.root->transform().localToWorldMatrix(), graphic->mainTexture(), graphic->coverageTexture());
  }
}

void WorldCanvasList::Append(const std::vector<Vertex2D>& vertices, const glm::mat4& toWorld,
                             std::shared_ptr<const Texture> texture, bool coverage) {
  const auto first = static_cast<uint32_t>(_list.vertices.size());
  for (const Vertex2D& v : vertices) {
    // The plane is z = 0; w = 1 lets the matrix's translation apply.
    _list.vertices.push_back({glm::vec3(toWorld * glm::vec4(v.position, 0.0f, 1.0f)), v.uv, v.color});
  }
  const auto count = static_cast<uint32_t>(vertices.size());
  DrawCommand3D* last = _list.commands.empty() ? nullptr : &_list.commands.back();
  // The new vertices directly follow the last command's, so raising its count covers them.
  if (last && last->texture == texture.get() && last->alphaTexture == coverage) {
    last->vertexCount += count;
    return;
  }
  _list.commands.push_back({texture.get(), first, count, coverage});
  // The command's pointer does not own the texture; this does.
  if (texture) _textures.push_back(std::move(texture));
}
