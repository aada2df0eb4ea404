#pragma once
// The world-space canvases drawn as one list of world triangles (see Canvas): each is laid out in
// its own plane, its graphics' vertices clipped by its masks there, then carried into the world
// by the canvas's transform. Rebuilt every frame: signs are few and their canvases may move.
#include <memory>
#include <vector>

#include "platform/render/DrawList3D.h"
#include "platform/ui/CanvasLayout.h"

class FontLibrary;
class Texture;

class WorldCanvasList {
 public:
  // Lays the world-space canvases out as they are now and fills the list.
  void Collect(FontLibrary& fonts);
  // Valid until the next Collect, which also keeps its textures alive until then.
  const DrawList3D& drawList() const { return _list; }

 private:
  void Append(const std::vector<Vertex2D>& vertices, const glm::mat4& toWorld, std::shared_ptr<const Texture> texture,
              bool coverage);

  CanvasLayout _layout;
  DrawList3D _list;
  std::vector<Vertex2D> _clipped;
  std::vector<std::shared_ptr<const Texture>> _textures;
};
