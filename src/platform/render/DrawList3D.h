#pragma once
// Textured, coloured triangles in world space, drawn into the scene after its meshes with the
// depth test on (what stands in front hides them) and alpha blending. World-space UI canvases
// (signs and captions on the course) fill one each frame; the renderer draws it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class Texture;

struct Vertex3D {
  glm::vec3 position;
  glm::vec2 uv;  // as in the 2D lists: (0, 0) is the texture's first pixel row
  glm::vec4 color;
};

// A run of whole triangles, `vertexCount` vertices from `firstVertex`.
struct DrawCommand3D {
  const Texture* texture = nullptr;  // null: plain colour
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  bool alphaTexture = false;  // the texture's alpha channel is coverage (glyphs)
};

struct DrawList3D {
  std::vector<Vertex3D> vertices;
  std::vector<DrawCommand3D> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};
